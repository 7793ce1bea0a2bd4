// Component classes of the UI module, for level data.
#pragma once

namespace eng {
class Registry;
/// Canvas, RectLayout, Label, Sprite, Button, InputField, ProgressBar, TweenAlpha, ScreenImage, ScreenText.
void RegisterUiComponents(Registry& registry);
}  // namespace eng
