// A full-screen panel on a persistent canvas above the game, for the stand-ins' own screens
// (the leaderboard, the share sheet): a dark backdrop that catches every touch, a card with a
// title, a body text, an optional picture and a close button.
#pragma once

#include <functional>
#include <string>

#include "platform/core/handle.h"

namespace eng {

class Engine;
class GameObject;
class Label;
class Sprite;

struct OverlayPanel {
    Ref<GameObject> root;   ///< active while shown
    Ref<Label> title;
    Ref<Label> body;
    Ref<Sprite> picture;    ///< hidden unless given a texture
    Ref<GameObject> close;  ///< the close button

    /// Builds the panel (hidden) on its own canvas drawn at `sortOrder`; `onClose` runs on the close button.
    static OverlayPanel Make(Engine& engine, const std::string& name, int sortOrder, std::function<void()> onClose);
    void Show(const std::string& titleText, const std::string& bodyText, const std::string& pictureTexture = "");
    void Hide();
    bool showing() const;
};

}  // namespace eng
