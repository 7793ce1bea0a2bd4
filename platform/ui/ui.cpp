/*
 * Runs the GUI's frame: lays out canvases, delivers touches and typing, and draws the widgets.
 * BeforeGui does this in order and leaves the pass open for the components' own drawing; AfterGui
 * closes it and sends the result to the renderer. The central state is placed_, the widgets with
 * their screen rectangles in drawing order: drawing walks it forwards, hit tests walk it
 * backwards. It is rebuilt only when a snapshot of the screen, canvases and layouts no longer
 * matches. GUI points have their origin at the top left, while input and render positions count
 * from the bottom, so y is flipped where they meet.
 */
#include "platform/ui/ui.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font_bake.h"
#include "platform/ui/imgui_backend.h"
#include "platform/ui/input_field.h"
#include "platform/ui/screen_elements.h"
#include "platform/ui/widget.h"

namespace eng {

namespace {

/// Reference units to screen pixels: scaled, then moved to the canvas's area.
Rect Scaled(const Rect& r, float s, Vec2 origin = Vec2(0)) {
    return {origin.x + r.x * s, origin.y + r.y * s, r.width * s, r.height * s};
}

/// The outermost active canvas above (or on) an object; nested canvases are plain objects.
const Canvas* RootCanvasOf(const GameObject& o) {
    const Canvas* found = nullptr;
    for (const GameObject* g = &o; g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) found = c;
    return found;
}

// The root of the object's tree, whose stamp the layout snapshot compares.
const GameObject& TopOf(const GameObject& o) {
    const GameObject* g = &o;
    while (g->parent()) g = g->parent();
    return *g;
}

// Holds both the landscape and the portrait values, so an edit to either set is noticed.
std::array<Vec2, 10> ValuesOf(const RectLayout& l) {
    return {l.anchorMin, l.anchorMax, l.pivot, l.position, l.size, l.portraitAnchorMin, l.portraitAnchorMax,
            l.portraitPivot, l.portraitPosition, l.portraitSize};
}

/// Bit for bit: the unset portrait values are NaN, which never equals itself.
bool SameValues(const std::array<Vec2, 10>& a, const std::array<Vec2, 10>& b) {
    // Zero and negative zero differ here, which costs one extra layout and nothing else.
    return std::memcmp(a.data(), b.data(), sizeof(a)) == 0;
}

}  // namespace

Ui::Ui(Engine& engine, UiDef def) : engine_(engine), log_(engine.log()), def_(std::move(def)), gui_(*this) {
    placed_.reserve(256);
    presses_.reserve(Input::kMaxTouches);
}

Ui::~Ui() = default;

void Ui::BakeFontsAhead(Vec2 screenSize) {
    // Dear ImGui counts allocations in whatever context is current, from any thread: bake on
    // another only while none is, and SyncWithRenderModule waits for it before making one.
#ifdef __EMSCRIPTEN__  // no threads in the browser build
    const auto start = std::launch::deferred;
#else
    const auto start = ImGuiBackend::AnyContextCurrent() ? std::launch::deferred : std::launch::async;
#endif
    // A valid future means a bake is already pending. The task takes its own copy of the
    // definition, so it reads nothing from this object while it runs.
    if (def_.draw && !fontsAhead_.valid())
        fontsAhead_ = std::async(start, [def = def_, screenSize] { return ImGuiBackend::BakeFonts(def, screenSize); });
}

Vec2 Ui::screenSize() const {
    return {static_cast<float>(ScreenWidth(engine_)), static_cast<float>(ScreenHeight(engine_))};
}

Rect Ui::safeArea() const {
    if (safeAreaOverride_) return *safeAreaOverride_;
    Vec2 s = screenSize();
    auto* render = engine_.Get<RenderModule>();
    if (!render) return {0, 0, s.x, s.y};
    ScreenRect a = render->safeArea();  // from the bottom-left
    // On a screen 1000 high, an area with y 30 and height 900 ends at 930 from the bottom, so its
    // top is 70 from the top.
    return {a.x, s.y - (a.y + a.height), a.width, a.height};
}

Rect Ui::AreaOf(const Canvas& c) const {
    if (c.fitSafeArea) return safeArea();
    Vec2 s = screenSize();
    return {0, 0, s.x, s.y};
}

float Ui::ScaleOf(const Canvas& c) const {
    // At least 1 on each axis, as both are divided by below.
    Vec2 ref = glm::max(c.referenceResolution, Vec2(1));
    if (c.expand) {
        Rect area = AreaOf(c);
        // The reference turns with the screen: 1280x720 becomes 720x1280 in portrait. An area of
        // 720x1600 then gives the smaller of 1 and 1.25, so the whole reference fits.
        if (portrait() != (ref.y > ref.x)) ref = Vec2(ref.y, ref.x);
        // The floor keeps the scale above zero, because layout divides by it.
        return std::max(1e-3f, std::min(area.width / ref.x, area.height / ref.y));
    }
    Vec2 s = screenSize();
    float byWidth = std::log2(s.x / ref.x), byHeight = std::log2(s.y / ref.y);
    // Blends the two ratios as powers of two. With a reference of 800x600 on a 1600x600 screen the
    // logs are 1 and 0; a match of 0.5 gives 2^0.5, about 1.41, where a plain average would give
    // 1.5.
    return std::exp2(byWidth + (byHeight - byWidth) * Clamp01(c.matchWidthOrHeight));
}

// [SECTION] Registration

void Ui::Register(Canvas* c) {
    // Registering twice keeps one entry; either way the next frame lays out again.
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
    layoutStale_ = true;
}
void Ui::Unregister(Canvas* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
    layoutStale_ = true;
}
void Ui::Forget(const Widget* w) {
    // Takes the widget out at once, so that no later walk reaches it. The other entries keep their
    // order and rectangles, so no new layout is asked for.
    placed_.erase(std::remove_if(placed_.begin(), placed_.end(), [w](const Placed& p) { return p.widget == w; }),
                  placed_.end());
}
void Ui::Register(ScreenElement* e) {
    if (std::find(elements_.begin(), elements_.end(), e) == elements_.end()) elements_.push_back(e);
}
void Ui::Unregister(ScreenElement* e) {
    elements_.erase(std::remove(elements_.begin(), elements_.end(), e), elements_.end());
}

InputField* Ui::editedField() const { return edited_.get(); }

void Ui::SetEditedField(InputField* field) {
    InputField* old = edited_.get();
    // A touch on the field already being edited changes nothing and raises no event.
    if (old == field) return;
    edited_ = field;  // set first: the end-of-editing handlers may ask
    if (old) old->SetFocused(false);
    if (field) field->SetFocused(true);
}

// [SECTION] Layout

bool Ui::ScreenRectOf(const GameObject& object, Rect& out) const {
    // Works from the current RectLayout values and not from placed_, so it also sees changes made
    // since the last layout. False when the object is inactive, has no active canvas, or lies more
    // than 64 levels below it.
    if (!object.activeInHierarchy()) return false;
    const Canvas* canvas = RootCanvasOf(object);
    if (!canvas) return false;
    float scale = ScaleOf(*canvas);
    Rect area = AreaOf(*canvas);
    const bool tall = portrait();
    // Walk down from the canvas: collect the chain first (objects below the canvas, top first).
    const GameObject* chain[64];
    int n = 0;
    for (const GameObject* g = &object; g && g != &canvas->gameObject(); g = g->parent()) {
        if (n == 64) return false;
        chain[n++] = g;
    }
    // The canvas area in reference units: 1600 pixels at scale 2 are 800 units. Each RectLayout on
    // the way down narrows this; an object without one keeps its parent's rectangle.
    Rect r{0, 0, area.width / scale, area.height / scale};
    for (int i = n - 1; i >= 0; --i)
        if (auto* l = chain[i]->GetComponent<RectLayout>()) r = l->Place(r, tall);
    out = Scaled(r, scale, area.min());
    return true;
}

bool Ui::TouchPointOf(const GameObject& object, Vec2& out) const {
    Rect r;
    if (!ScreenRectOf(object, r)) return false;
    Vec2 c = r.center();
    // Input counts y from the bottom.
    out = Vec2(c.x, screenSize().y - c.y);
    return true;
}

bool Ui::LayoutIsCurrent() const {
    if (layoutStale_ || screenSize() != screenSeen_ || !(safeArea() == safeAreaSeen_)) return false;
    // The tree stamps first: while they hold, every RectLayout seen is still there to be read.
    for (size_t i = 0; i < canvases_.size(); ++i) {
        const Canvas& c = *canvases_[i];
        // Paired by index with canvases_. Registering or removing a canvas sets layoutStale_,
        // which returns above before the two lists can be out of step.
        const CanvasSeen& seen = canvasesSeen_[i];
        if (TopOf(c.gameObject()).treeStamp() != seen.treeStamp || c.referenceResolution != seen.referenceResolution ||
            c.matchWidthOrHeight != seen.matchWidthOrHeight || c.sortOrder != seen.sortOrder ||
            c.expand != seen.expand || c.fitSafeArea != seen.fitSafeArea)
            return false;
    }
    for (const RectLayoutSeen& seen : rectLayoutsSeen_)
        if (!SameValues(ValuesOf(*seen.layout), seen.values)) return false;
    return true;
}

void Ui::LayOut() {
    // Cleared first, so a canvas registered while this runs still marks the layout stale.
    layoutStale_ = false;
    screenSeen_ = screenSize();
    safeAreaSeen_ = safeArea();
    canvasesSeen_.clear();
    // Snapshot in canvases_ order, not in the sorted order, since LayoutIsCurrent compares by
    // index.
    for (const Canvas* c : canvases_)
        canvasesSeen_.push_back({TopOf(c->gameObject()).treeStamp(), c->referenceResolution, c->matchWidthOrHeight,
                                 c->sortOrder, c->expand, c->fitSafeArea});
    rectLayoutsSeen_.clear();
    placed_.clear();
    sortedCanvases_.clear();
    // A nested canvas is reached through its outer one; starting from it too would place its
    // widgets twice. Inactive canvases drop out here as well.
    for (Canvas* c : canvases_)
        if (RootCanvasOf(c->gameObject()) == c) sortedCanvases_.push_back(c);
    // Insertion sort: stable like std::stable_sort, but without its per-call buffer (a scene has few canvases).
    for (size_t i = 1; i < sortedCanvases_.size(); ++i)
        for (size_t k = i; k > 0 && sortedCanvases_[k]->sortOrder < sortedCanvases_[k - 1]->sortOrder; --k)
            std::swap(sortedCanvases_[k], sortedCanvases_[k - 1]);
    const bool tall = portrait();
    for (Canvas* c : sortedCanvases_) {
        float scale = ScaleOf(*c);
        Rect area = AreaOf(*c);
        LayOutTree(c->gameObject(), Rect{0, 0, area.width / scale, area.height / scale}, scale, area.min(), true, tall);
    }
}

// Goes depth first, an object before its children and siblings in order, so later entries in
// placed_ lie on top. An inactive object ends its whole branch.
void Ui::LayOutTree(GameObject& o, const Rect& parentRect, float scale, Vec2 origin, bool isCanvas, bool portrait) {
    if (!o.activeInHierarchy()) return;
    Rect r = parentRect;
    // The canvas object fills its area; a RectLayout on it is not applied.
    if (!isCanvas)
        if (auto* l = o.GetComponent<RectLayout>()) {
            r = l->Place(parentRect, portrait);
            // Remembered even when the object has no widget, because its values still move
            // everything below it.
            rectLayoutsSeen_.push_back({l, ValuesOf(*l)});
        }
    for (auto& comp : o.components())
        if (auto* w = GameObject::As<Widget>(*comp); w && w->isActiveAndEnabled())
            placed_.push_back({w, Scaled(r, scale, origin), scale});
    for (auto& child : o.children()) LayOutTree(*child, r, scale, origin, false, portrait);
}

// The topmost widget that takes a touch at this point, or null. A modal widget is returned even
// for a point outside its rectangle, so nothing placed before it can be hit.
Widget* Ui::WidgetAt(Vec2 guiPoint) {
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
        Widget* w = it->widget;
        // The list may be older than a widget's last switch-off.
        if (!w->isActiveAndEnabled()) continue;
        if (w->raycastTarget && it->rect.Contains(guiPoint)) return w;
        if (w->modal) return w;  // its backdrop covers everything below
    }
    return nullptr;
}

bool Ui::Reachable(const Widget& widget) const {
    auto holds = [](const GameObject& outer, const GameObject& inner) {
        for (const GameObject* o = &inner; o; o = o->parent())
            if (o == &outer) return true;
        return false;
    };
    const Placed* self = nullptr;
    for (const Placed& p : placed_)
        if (p.widget == &widget) self = &p;
    // A widget the last layout did not place cannot be reached.
    if (!self) return false;
    const Vec2 centre(self->rect.x + self->rect.width * 0.5f, self->rect.y + self->rect.height * 0.5f);
    // What lies over it, as a touch at its middle would find it: a pop-up's backdrop, or a
    // widget that catches touches there (its own parts, such as an icon on it, do not count).
    for (auto it = placed_.rbegin(); it != placed_.rend() && it->widget != &widget; ++it) {
        const Widget* w = it->widget;
        if (!w->isActiveAndEnabled() || holds(widget.gameObject(), w->gameObject())) continue;
        // A modal panel does not block the widgets inside itself, only those outside it.
        if (w->modal && !holds(w->gameObject(), widget.gameObject())) return false;
        if (w->raycastTarget && it->rect.Contains(centre)) return false;
    }
    return true;
}

// [SECTION] Touches and typing

bool Ui::HandleTouches(Engine& engine) {
    // A press belongs to the widget under the finger when it went down, and the release goes to
    // that same widget wherever the finger has moved. The result tells BeforeGui whether anything
    // happened that may have changed the layout.
    Input* in = engine.Get<Input>();
    if (!in) return false;
    const float screenHeight = screenSize().y;
    bool delivered = false;
    for (int i = 0; i < in->touchCount(); ++i) {
        const Touch& t = in->GetTouch(i);
        Vec2 at(t.position.x, screenHeight - t.position.y);
        if (t.phase == TouchPhase::Began) {
            Widget* w = WidgetAt(at);
            auto* field = dynamic_cast<InputField*>(w);
            if (field && field->interactable) {
                SetEditedField(field);
                delivered = true;
            } else if (edited_) {
                SetEditedField(nullptr);
                delivered = true;
            }
            if (w) {
                w->pressed_ = true;
                presses_.push_back({t.fingerId, w});
            }
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            auto p = std::find_if(presses_.begin(), presses_.end(), [&](const Press& press) { return press.fingerId == t.fingerId; });
            if (p == presses_.end()) continue;
            // Null when the widget has gone since the press; the press is still removed.
            Widget* w = p->widget.get();
            presses_.erase(p);
            if (!w) continue;
            // With two fingers on one widget, lifting the first leaves it pressed until the second
            // is lifted.
            w->pressed_ = std::any_of(presses_.begin(), presses_.end(), [w](const Press& q) { return q.widget == w; });
            // Counts as a click only if the touch ended normally and the same widget is still
            // active and topmost under the finger. A cancelled touch is reported as a release
            // outside.
            bool inside = t.phase == TouchPhase::Ended && w->isActiveAndEnabled() && WidgetAt(at) == w;
            w->OnTouchReleased(inside);
            delivered = delivered || inside;
        }
    }
    return delivered;
}

void Ui::TrackHover(Engine& engine) {
    Widget* now = nullptr;
    if (Input* in = engine.Get<Input>(); in && in->mousePresent()) {
        Vec2 m = in->mousePosition();
        now = WidgetAt({m.x, screenSize().y - m.y});
    }
    // The old widget is cleared before the new one is set, so at most one is marked by this
    // method. Without a mouse the mark is just taken away.
    if (Widget* was = hovered_.get(); was && was != now) was->hovered_ = false;
    if (now) now->hovered_ = true;
    hovered_ = now;
}

void Ui::EditField(Engine& engine) {
    InputField* field = edited_.get();
    if (!field) return;
    // The field may have been hidden or may have lost its focus by itself; edited_ is brought back
    // in line before any typing reaches it.
    if (!field->isActiveAndEnabled() || !field->isFocused()) {
        SetEditedField(nullptr);
        return;
    }
    Input* in = engine.Get<Input>();
    if (!in) return;
    field->Type(in->inputString(), in->GetKeyDown(Key::Backspace), in->GetKeyDown(Key::Return),
                in->GetKeyDown(Key::Escape));
}

// [SECTION] Frame

void Ui::SyncWithRenderModule(Engine& engine) {
    // Called every frame, and returns early until the render module has a window and a GPU.
    auto* render = engine.Get<RenderModule>();
    if (!render || !render->window()) return;
    // The input module reads the window's events from the next frame on, whatever order the
    // modules were installed in.
    if (Input* in = engine.Get<Input>(); in && !in->hasWindow()) in->AttachWindow(render->window().get());
    if (imgui_ || gpuTried_ || !def_.draw || !render->hasGpu()) return;
    // Set before the attempt, so a failure is logged once and not tried again each frame.
    gpuTried_ = true;
    std::string why;
    // Waits for a bake on another thread, or runs a deferred one here. Either way it has finished
    // before Create makes a context. Null lets Create bake for itself.
    std::unique_ptr<FontBake> fonts = fontsAhead_.valid() ? fontsAhead_.get() : nullptr;
    imgui_ = ImGuiBackend::Create(engine, render->window(), def_, std::move(fonts), why);
    if (!imgui_) log_.Error("ui: cannot draw the GUI: {}", why);
}

void Ui::BeforeGui(Engine& engine) {
    SyncWithRenderModule(engine);
    gui_.recorded_.clear();
    // Touches are tested against placed_, so it must be up to date before they are handled.
    if (!LayoutIsCurrent()) LayOut();
    bool changed = HandleTouches(engine);
    EditField(engine);
    if (changed) LayOut();  // a click may have shown or hidden panels
    TrackHover(engine);

    // Without a backend the pass still runs, with no draw list.
    gui_.BeginFrame(imgui_ ? imgui_->NewFrame(screenSize()) : nullptr);
    gui_.inPass_ = true;
    gui_.componentPass_ = false;
    // Headless and not recording, every drawing call would be dropped: skip making them.
    const bool draws = gui_.drawsAnything();
    const Vec2 screen = screenSize();
    // Under everything: black over the part of the scene not faded in yet (a window's first frames).
    if (auto* render = engine.Get<RenderModule>(); draws && render && render->sceneFadeIn() < 1)
        gui_.DrawRect(Rect{0, 0, screen.x, screen.y}, Color{0, 0, 0, 1 - render->sceneFadeIn()});
    // Drawn ahead of the canvases' widgets, so they lie beneath them.
    for (ScreenElement* e : elements_)
        if (draws && e->isActiveAndEnabled()) e->Draw(gui_);
    for (const Placed& p : placed_) {
        if (!draws) break;
        if (!p.widget->isActiveAndEnabled()) continue;
        // Lives for one turn of the loop, so it covers this widget's backdrop and drawing but not
        // the next widget's.
        std::optional<Gui::OnTop> top;
        if (p.widget->onTop) top.emplace(gui_);
        if (p.widget->modal) {
            Color dim = p.widget->backdropColor;
            // The backdrop fades together with its widget.
            dim.a *= p.widget->renderedAlpha();
            gui_.DrawRect(Rect{0, 0, screen.x, screen.y}, dim);
        }
        p.widget->Draw(gui_, p.rect, p.scale);
    }
    // The components' OnGui follows; a panel hidden by this frame's clicks hides their marks too.
    GameObject* panel = gui_.overlayPanel_.get();
    gui_.overlaysShown_ = !panel || panel->activeInHierarchy();  // a panel gone with its scene hides nothing
    gui_.componentPass_ = true;
}

void Ui::AfterGui(Engine&) {
    gui_.inPass_ = false;
    gui_.componentPass_ = false;
    // Rendering comes before the draw list is taken from gui_, so everything drawn during the pass
    // is sent.
    if (imgui_) imgui_->Render();
    gui_.BeginFrame(nullptr);
}

}  // namespace eng
