// Immediate-mode drawing into screen rectangles: what components do in their OnGui moment,
// and what widgets use to draw themselves.
//
//   void EnemyFlags::OnGui() {
//       if (auto* gui = eng::Gui::Of(engine())) gui->DrawTexture({x, y, 30, 20}, FlagBar);
//   }
//
// Rectangles are screen pixels from the top-left corner. Textures are named as in the render
// library ("white", "flag", ...); an empty name draws the plain colour. Drawing is only
// possible during the GUI pass (BeforeGui to AfterGui); anything else is ignored.
// Without a GPU nothing is drawn, but with recording on (tests) every call is kept for the
// frame so what a component drew can be checked.
//
// Overlay panel: marks that components draw in OnGui over the world (a crosshair, markers and
// health bars over enemies) belong to the play screen. With SetOverlayPanel they are drawn
// only while that object is shown, so a briefing, pause or end panel hides them all at once.
//
// Top layer: what is drawn inside a Gui::OnTop scope lies over everything else of the frame,
// whenever it was drawn (the crosshair and the lock label stay above enemy health bars).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/math/math.h"
#include "platform/ui/rect.h"

namespace eng {

class Engine;
class GameObject;
class Ui;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
ENG_ENUM_NAMES(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
               "LowerLeft", "LowerCenter", "LowerRight")

/// Pictograms the GUI draws as vector shapes (see Icon).
enum class IconShape { Shield, Coin, Target, Reload, Lock };
ENG_ENUM_NAMES(IconShape, "Shield", "Coin", "Target", "Reload", "Lock")

/// One drawing call, as kept while recording.
struct GuiCommand {
    enum class Kind { Rect, Texture, Text, Icon, Polygon, Frame, Arc };
    Kind kind = Kind::Rect;
    Rect rect;  ///< Polygon: its bounding box
    Color color;
    std::string texture;  ///< Texture
    std::string text;     ///< Text
    float size = 0;       ///< Text: pixels; Polygon: outline thickness (0: none); Frame, Arc: thickness
    std::vector<Vec2> points;  ///< Polygon: its corners
    bool onTop = false;        ///< drawn in the top layer
};

class Gui {
public:
    /// The GUI of an engine (its Ui module), or null.
    static Gui* Of(Engine& engine);

    Vec2 screenSize() const;
    bool inGuiPass() const { return inPass_; }
    /// Whether drawing calls now go anywhere (a GPU frame, or recording): headless they do not, so
    /// a component may skip work that only decides what to draw.
    bool drawsAnything() const { return Drawing() && (drawList_ || recording_); }

    void DrawRect(const Rect& r, Color color);
    /// The whole texture stretched over the rectangle.
    void DrawTexture(const Rect& r, std::string_view texture, Color tint = {});
    /// Part of a texture: uv (0, 0) is its bottom-left corner, (1, 1) its top-right.
    void DrawTexturePart(const Rect& r, std::string_view texture, Color tint, Vec2 uvBottomLeft, Vec2 uvTopRight);
    /// Text placed inside the rectangle by `anchor`, `pixelSize` pixels high; not wrapped.
    /// A `shadow` with some alpha is drawn first, a little below and right, so the text
    /// reads over bright and busy backgrounds.
    void DrawText(const Rect& r, std::string_view text, float pixelSize, Color color,
                  TextAnchor anchor = TextAnchor::UpperLeft, Color shadow = {0, 0, 0, 0});
    /// A filled convex polygon (a triangle, an arrowhead, a wedge), corners in order; with an
    /// `outline` of some alpha and thickness, a border of that colour is drawn round it first.
    /// At most kMaxPolygonPoints corners; more are ignored.
    void DrawConvexPolygon(const Vec2* points, int count, Color fill, Color outline = {0, 0, 0, 0},
                           float outlineThickness = 0);
    void DrawTriangle(Vec2 a, Vec2 b, Vec2 c, Color fill, Color outline = {0, 0, 0, 0}, float outlineThickness = 0) {
        const Vec2 corners[] = {a, b, c};
        DrawConvexPolygon(corners, 3, fill, outline, outlineThickness);
    }
    /// A stroke `thickness` pixels wide along a circle's arc, from angle `from` to `to` (radians,
    /// 0 along +x, growing clockwise on screen), smooth and without seams.
    void DrawArc(Vec2 centre, float radius, float from, float to, float thickness, Color color);
    /// The border of a rectangle, `thickness` pixels wide, inside it.
    void DrawFrame(const Rect& r, float thickness, Color color);
    static constexpr int kMaxPolygonPoints = 16;
    /// A pictogram filling the (square) rectangle.
    void DrawIcon(const Rect& r, IconShape shape, Color color);
    /// Width and height of a line of text in pixels (an estimate without a font).
    Vec2 MeasureText(std::string_view text, float pixelSize) const;

    /// While it lives, drawing goes to the top layer, over everything else of the frame.
    class OnTop {
    public:
        explicit OnTop(Gui& gui) : gui_(gui), was_(gui.onTop_) { gui.SetOnTop(true); }
        ~OnTop() { gui_.SetOnTop(was_); }
        OnTop(const OnTop&) = delete;
        OnTop& operator=(const OnTop&) = delete;

    private:
        Gui& gui_;
        bool was_;
    };

    /// Components' OnGui drawing shows only while `panel` is active in the hierarchy; null: always.
    void SetOverlayPanel(GameObject* panel);
    /// Whether this frame's OnGui drawing is shown (decided after the widgets' touches).
    bool overlaysShown() const { return overlaysShown_; }

    /// Keeps every call of each frame (from BeforeGui on) for tests.
    void SetRecording(bool on) { recording_ = on; }
    const std::vector<GuiCommand>& recorded() const { return recorded_; }

private:
    friend class Ui;
    explicit Gui(Ui& ui) : ui_(ui) {}
    void Record(GuiCommand::Kind kind, const Rect& r, Color c, std::string_view texture, std::string_view text,
                float size);
    /// Points the drawing calls at this frame's draw lists (null: none).
    void BeginFrame(void* backList);
    void SetOnTop(bool on);
    /// False for a call from a component's OnGui while the overlay panel is hidden.
    bool Drawing() const { return inPass_ && (!componentPass_ || overlaysShown_); }

    Ui& ui_;
    void* drawList_ = nullptr;  // ImDrawList* while a frame is drawn with a GPU: one of the two below
    void* backList_ = nullptr;
    void* topList_ = nullptr;
    bool onTop_ = false;
    bool inPass_ = false;
    bool componentPass_ = false;  // the widgets are drawn; components' OnGui calls follow
    bool overlaysShown_ = true;
    Ref<GameObject> overlayPanel_;
    bool recording_ = false;
    std::vector<GuiCommand> recorded_;
};

}  // namespace eng
