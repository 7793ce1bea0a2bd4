// The UI module: the immediate-mode GUI pass and the widget kit, drawn with Dear ImGui.
//
// Widgets (Label, Icon, Sprite, Button, InputField, ProgressBar) are components on objects below
// an object with a Canvas. A Canvas lays its tree out in a reference resolution (800 × 480 by
// default) scaled to the screen; RectLayout components place each object in its parent's
// rectangle (objects without one fill their parent). Later objects in the tree draw over
// earlier ones; canvases draw in rising sortOrder.
//
// Each frame, in the GUI pass:
//   BeforeGui  lay out every canvas (again only when a canvas tree, a canvas, a RectLayout, the
//              screen or the safe area changed since the last layout); mark the widget under the mouse pointer as hovered; hand
//              this frame's touches to the widgets (a touch that
//              begins and ends on one interactable button clicks it; a touch on an input field
//              starts editing, a touch elsewhere ends it); feed typed text to the edited field;
//              draw the widgets and the screen elements (ScreenImage, ScreenText)
//   OnGui      components draw with eng::Gui (over the widgets)
//   AfterGui   Dear ImGui's draw data goes to OpenGL (with a GPU only)
// Hit-testing needs no GPU: tests click widgets with scripted touches (see Input) at the
// points TouchPointOf gives.
//
// The screen size is the render module's (eng::ScreenWidth/ScreenHeight). Once the render
// module has a window, the UI module attaches the input module to it. With a GPU
// (the render module has a window) the module starts Dear ImGui on its GL context, bakes
// DejaVu Sans (or ImGui's built-in font) at four sizes for the screen's scale, baked again
// when the window's size changes, and draws each text from the bake just above its size, so
// text stays sharp from a phone to 4K; otherwise nothing is drawn.
//
// Dependencies: Dear ImGui with its SDL2 and OpenGL3 backends (ui_imgui.cpp only), the
// render module (screen size, window, textures), the input module.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/subsystem.h"
#include "platform/math/math.h"
#include "platform/ui/gui.h"
#include "platform/ui/rect.h"

namespace eng {

class Canvas;
class Engine;
class FontBake;
class GameObject;
class ImGuiBackend;
class InputField;
class Logger;
class RectLayout;
class ScreenElement;
class Widget;

struct UiDef {
    bool draw = true;  ///< draw when a GPU is there; false keeps Dear ImGui off entirely
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

class Ui : public Subsystem {
public:
    explicit Ui(Engine& engine, UiDef def = {});
    ~Ui() override;
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    Gui& gui() { return gui_; }
    Logger& log() { return log_; }

    /// Screen size in pixels (the render module's; 1280 × 720 without one).
    Vec2 screenSize() const;
    /// Taller than wide.
    bool portrait() const { Vec2 s = screenSize(); return s.y > s.x; }
    /// The safe area in GUI pixels (from the top-left): the override when set, else the render
    /// module's (the whole screen without a window).
    Rect safeArea() const;
    /// Puts the safe area where a platform or a test knows it is; nullopt goes back to the window's.
    void SetSafeArea(std::optional<Rect> area) { safeAreaOverride_ = area; }
    /// True once Dear ImGui draws on the render module's GL context.
    bool drawing() const { return imgui_ != nullptr; }
    /// Starts baking the GUI font for a window of `screenSize` pixels on a thread of its own, so that
    /// it is ready by the first frame; call it before the window opens. A bake for another size is
    /// made again on the first frame.
    void BakeFontsAhead(Vec2 screenSize);

    // [SECTION] Layout queries (tests, the pilot)
    /// The object's rectangle on screen (pixels from the top-left) as laid out now; false when it
    /// is not under an active canvas.
    bool ScreenRectOf(const GameObject& object, Rect& out) const;
    /// The centre of the object's rectangle as a touch position (pixels from the bottom-left).
    bool TouchPointOf(const GameObject& object, Vec2& out) const;
    /// The topmost active widget that catches touches at a GUI point (pixels from the top-left).
    Widget* WidgetAt(Vec2 guiPoint);
    InputField* editedField() const;
    /// Laid out in the last layout, with no pop-up (one it is not on) and no widget that catches
    /// touches over its middle: a tap there would reach it.
    bool Reachable(const Widget& widget) const;
    /// A widget as laid out this frame: its screen rectangle and reference-to-pixel scale.
    struct Placed {
        Widget* widget;
        Rect rect;    // screen pixels
        float scale;  // reference units to pixels
    };
    /// Every active widget laid out this frame, in drawing order.
    const std::vector<Placed>& placed() const { return placed_; }
    /// Scale from reference units to pixels of a canvas on this screen.
    float ScaleOf(const Canvas& canvas) const;
    /// The screen rectangle (GUI pixels) a canvas lays its tree out in.
    Rect AreaOf(const Canvas& canvas) const;

    // [SECTION] Registration (components call these from OnEnable/OnDisable)
    void Register(Canvas* c);
    void Unregister(Canvas* c);
    void Register(ScreenElement* e);
    void Unregister(ScreenElement* e);
    /// Drops a widget from this frame's layout (it was switched off or is being destroyed).
    void Forget(const Widget* w);
    /// Starts editing a field (ends the edit of another one first); null ends editing.
    void SetEditedField(InputField* field);

    // [SECTION] Click feedback
    /// Runs at every button click, before the button's bindings (the application plays a sound);
    /// empty for none.
    void SetClickFeedback(std::function<void()> feedback) { clickFeedback_ = std::move(feedback); }
    void NotifyClick() const {
        if (clickFeedback_) clickFeedback_();
    }

    void BeforeGui(Engine& engine) override;
    void AfterGui(Engine& engine) override;

private:
    struct Press {
        int fingerId = -1;
        Ref<Widget> widget;
    };
    void SyncWithRenderModule(Engine& engine);
    /// Nothing the last layout was made from has changed.
    bool LayoutIsCurrent() const;
    void LayOut();
    void LayOutTree(GameObject& o, const Rect& parentRect, float scale, Vec2 origin, bool isCanvas, bool portrait);
    bool HandleTouches(Engine& engine);
    void TrackHover(Engine& engine);
    void EditField(Engine& engine);
    void DrawAll();

    Engine& engine_;
    Logger& log_;
    UiDef def_;
    Gui gui_;
    std::vector<Canvas*> canvases_;
    std::vector<ScreenElement*> elements_;
    std::vector<Canvas*> sortedCanvases_;
    std::vector<Placed> placed_;  // this frame's layout, in drawing order
    // What the last layout was made from (LayoutIsCurrent compares it with what is there now).
    struct CanvasSeen {
        uint64_t treeStamp;  // of the canvas's top-level object
        Vec2 referenceResolution;
        float matchWidthOrHeight;
        int32_t sortOrder;
        bool expand, fitSafeArea;
    };
    struct RectLayoutSeen {
        const RectLayout* layout;
        std::array<Vec2, 10> values;
    };
    std::vector<CanvasSeen> canvasesSeen_;  // parallel to canvases_
    std::vector<RectLayoutSeen> rectLayoutsSeen_;
    Vec2 screenSeen_{0};
    Rect safeAreaSeen_;
    bool layoutStale_ = true;  // a canvas came or went
    std::vector<Press> presses_;
    Ref<InputField> edited_;
    Ref<Widget> hovered_;
    std::function<void()> clickFeedback_;
    std::shared_ptr<ImGuiBackend> imgui_;  // shared: the input module holds it weakly as an event listener
    std::future<std::unique_ptr<FontBake>> fontsAhead_;
    bool gpuTried_ = false;
    std::optional<Rect> safeAreaOverride_;

    friend class Gui;
};

}  // namespace eng
