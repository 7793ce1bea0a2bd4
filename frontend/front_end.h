// Small helpers the front-end components share: the ad manager of the run and the saved store.
#pragma once

#include "platform/core/game_object.h"
#include "services/ad_manager.h"
#include "state/saved_store.h"

namespace frontend {

/// Runs `call` on the ad manager of the run, when there is one.
template <class Call>
void WithAds(Call&& call) {
    if (AdManager* ads = AdManager::Instance()) call(*ads);
}

inline void SetActive(const eng::Ref<eng::GameObject>& object, bool on) {
    if (eng::GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace frontend
