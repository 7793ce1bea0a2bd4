// The data folder in the browser build lives in the page's IndexedDB (emscripten's IDBFS,
// mounted by web/tankbattle_page.js before the program starts). Files are written to memory
// first, with the same temporary-file-and-rename rules as on the desktop; PersistDataFolder()
// then asks the page to copy the folder to IndexedDB. The page runs one copy at a time and
// queues one more if asked during a copy, so the last write always lands.
// On the desktop the files are on disk already and this does nothing.
#pragma once

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace eng {

inline void PersistDataFolder() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.tbPersist) Module.tbPersist();
    });
#endif
}

}  // namespace eng
