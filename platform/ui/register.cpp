/*
 * Adds the GUI's component classes to the registry, one call per class, so that level data can
 * create them.
 */
#include "platform/ui/register.h"

#include "platform/core/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/icon.h"
#include "platform/ui/input_field.h"
#include "platform/ui/keep_clear.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/screen_elements.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"

namespace eng {

// ScreenElement is not registered: its pure virtual Draw makes it abstract, so only ScreenImage
// and ScreenText, derived from it, can be created.
void RegisterUiComponents(Registry& registry) {
    registry.Register<Canvas>();
    registry.Register<RectLayout>();
    registry.Register<Label>();
    registry.Register<Icon>();
    registry.Register<Sprite>();
    registry.Register<Button>();
    registry.Register<InputField>();
    registry.Register<KeepClear>();
    registry.Register<ProgressBar>();
    registry.Register<TweenAlpha>();
    registry.Register<ScreenImage>();
    registry.Register<ScreenText>();
}

}  // namespace eng
