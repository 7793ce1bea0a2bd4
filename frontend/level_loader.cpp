#include "frontend/level_loader.h"

#include <algorithm>

#include "state/saved_keys.h"
#include "state/saved_store.h"

void LevelLoader::OnStart() {
    for (auto& level : Levels)
        if (level) level->SetActive(false);
    if (Levels.empty()) return;
    auto* store = SavedStore(engine());
    int32_t id = store ? store->GetInt(SavedKeys::LevelID) : 0;
    // a negative number is as wrong as one beyond the list; both show a level rather than none
    size_t index = std::min(static_cast<size_t>(std::max(id, 0)), Levels.size() - 1);
    if (eng::GameObject* level = Levels[index].get()) level->SetActive(true);
}
