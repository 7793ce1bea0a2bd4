/*
 * Turns drawing calls in screen pixels into Dear ImGui draw list commands and, while recording,
 * into GuiCommand entries. A drawing method asks Drawing(), then records, and only then looks at
 * drawList_ and the colour's alpha, so a fully transparent call, or one without a GPU, still shows
 * up in the recording. BeginFrame sets the back and top lists and must run before the frame's
 * first call; SetOnTop switches drawList_ between them.
 */
#include "platform/ui/gui.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <imgui.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/imgui_backend.h"
#include "platform/ui/ui.h"

namespace eng {

namespace {

// Clamping comes first, so a value outside 0..1 cannot spill into a neighbouring byte; the added
// 0.5 rounds instead of truncating: 0.5 gives 128, 1 gives 255.
ImU32 ToImGui(Color c) {
    auto byte = [](float v) { return static_cast<ImU32>(Clamp01(v) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

ImDrawList* List(void* p) { return static_cast<ImDrawList*>(p); }

}  // namespace

Gui* Gui::Of(Engine& engine) {
    Ui* ui = engine.Get<Ui>();
    return ui ? &ui->gui() : nullptr;
}

Vec2 Gui::screenSize() const { return ui_.screenSize(); }

void Gui::SetOverlayPanel(GameObject* panel) { overlayPanel_ = panel; }

// A null backList makes both layers null without asking Dear ImGui for its foreground list; calls
// are then at most recorded.
void Gui::BeginFrame(void* backList) {
    backList_ = backList;
    topList_ = backList ? ImGui::GetForegroundDrawList() : nullptr;
    onTop_ = false;
    drawList_ = backList_;
}

// Without a GPU both lists are null and the switch changes only onTop_, which still lands in the
// recorded commands.
void Gui::SetOnTop(bool on) {
    onTop_ = on;
    drawList_ = on ? topList_ : backList_;
}

void Gui::Record(GuiCommand::Kind kind, const Rect& r, Color c, std::string_view texture, std::string_view text,
                 float size) {
    if (!recording_) return;
    GuiCommand& cmd = recorded_.emplace_back();
    cmd.kind = kind;
    cmd.rect = r;
    cmd.color = c;
    cmd.texture.assign(texture);
    cmd.text.assign(text);
    cmd.size = size;
    cmd.onTop = onTop_;
}

void Gui::DrawRect(const Rect& r, Color color) {
    if (!Drawing()) return;
    Record(GuiCommand::Kind::Rect, r, color, {}, {}, 0);
    if (drawList_ && color.a > 0)
        List(drawList_)->AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), ToImGui(color));
}

void Gui::DrawConvexPolygon(const Vec2* points, int count, Color fill, Color outline, float outlineThickness) {
    if (!Drawing() || count < 3) return;
    count = std::min(count, kMaxPolygonPoints);
    if (recording_) {
        Vec2 lo = points[0], hi = points[0];
        for (int i = 1; i < count; ++i) lo = glm::min(lo, points[i]), hi = glm::max(hi, points[i]);
        Record(GuiCommand::Kind::Polygon, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, fill, {}, {},
               outline.a > 0 ? outlineThickness : 0);
        // Record has just appended this command: it returns early only when recording_ is false,
        // which was tested above.
        recorded_.back().points.assign(points, points + count);
    }
    if (!drawList_) return;
    ImVec2 corners[kMaxPolygonPoints];
    for (int i = 0; i < count; ++i) corners[i] = ImVec2(points[i].x, points[i].y);
    ImDrawList* list = List(drawList_);
    // Dear ImGui wants clockwise corners on screen (y down) for its anti-aliased fringe.
    float turn = 0;
    // Shoelace sum, twice the signed area: positive for clockwise corners with y down, as (0, 0),
    // (1, 0), (1, 1) gives 1. A negative sum means the other direction, so the order is reversed;
    // the outward normals below rely on this too.
    for (int i = 0; i < count; ++i) {
        const ImVec2 &p = corners[i], &q = corners[(i + 1) % count];
        turn += p.x * q.y - q.x * p.y;
    }
    if (turn < 0) std::reverse(corners, corners + count);
    if (outline.a > 0 && outlineThickness > 0) {
        // The outline is the polygon grown by the thickness: each corner moves out along its
        // bisector, no further than twice the thickness, so sharp tips get no long spikes.
        ImVec2 grown[kMaxPolygonPoints];
        for (int i = 0; i < count; ++i) {
            const ImVec2 &prev = corners[(i + count - 1) % count], &p = corners[i], &next = corners[(i + 1) % count];
            auto normal = [](ImVec2 a, ImVec2 b) {  // outward for clockwise corners on a y-down screen
                const float dx = b.x - a.x, dy = b.y - a.y, length = std::max(1e-6f, std::sqrt(dx * dx + dy * dy));
                return ImVec2(dy / length, -dx / length);
            };
            const ImVec2 n1 = normal(prev, p), n2 = normal(p, next);
            ImVec2 n(n1.x + n2.x, n1.y + n2.y);
            const float length = std::max(1e-6f, std::sqrt(n.x * n.x + n.y * n.y));
            n = ImVec2(n.x / length, n.y / length);
            // Moving a corner by thickness / cosine along its bisector shifts both edges by the
            // thickness. At a right angle the cosine is 0.707, so thickness 2 gives a reach of
            // 2.83; for corners under 60 degrees the floor of 0.5 takes over.
            const float reach = outlineThickness / std::max(0.5f, n.x * n1.x + n.y * n1.y);
            grown[i] = ImVec2(p.x + n.x * reach, p.y + n.y * reach);
        }
        list->AddConvexPolyFilled(grown, count, ToImGui(outline));
    }
    // Comes after the grown polygon, which is filled whole and would otherwise cover it; a
    // translucent fill lets the outline colour through.
    if (fill.a > 0) list->AddConvexPolyFilled(corners, count, ToImGui(fill));
}

void Gui::DrawArc(Vec2 centre, float radius, float from, float to, float thickness, Color color) {
    if (!Drawing() || thickness <= 0) return;
    Record(GuiCommand::Kind::Arc, {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, color, {}, {},
           thickness);
    if (!drawList_ || color.a <= 0) return;
    ImDrawList* list = List(drawList_);
    // One segment for about 4 pixels of arc: half a circle of radius 40 is 126 pixels long and
    // gets 31. The bounds keep small arcs round and limit the vertices of large ones; abs allows
    // `to` below `from`.
    const int segments = std::clamp(static_cast<int>(std::abs(to - from) * radius / 4), 4, 48);
    list->PathArcTo(ImVec2(centre.x, centre.y), radius, from, to, segments);
    list->PathStroke(ToImGui(color), 0, thickness);
}

void Gui::DrawFrame(const Rect& r, float thickness, Color color) {
    if (!Drawing() || thickness <= 0) return;
    Record(GuiCommand::Kind::Frame, r, color, {}, {}, thickness);
    if (!drawList_ || color.a <= 0) return;
    // AddRect centres its stroke on the path, so the path is inset by half: with r.x 10 and
    // thickness 4 it runs at x 12 and covers 10 to 14.
    const float h = thickness * 0.5f;
    List(drawList_)->AddRect(ImVec2(r.x + h, r.y + h), ImVec2(r.x + r.width - h, r.y + r.height - h), ToImGui(color),
                             0, 0, thickness);
}

void Gui::DrawTexture(const Rect& r, std::string_view texture, Color tint) {
    DrawTexturePart(r, texture, tint, Vec2(0, 0), Vec2(1, 1));
}

void Gui::DrawTexturePart(const Rect& r, std::string_view texture, Color tint, Vec2 uvBottomLeft, Vec2 uvTopRight) {
    if (!Drawing()) return;
    Record(GuiCommand::Kind::Texture, r, tint, texture, {}, 0);
    if (!drawList_ || tint.a <= 0) return;
    // Id 0 stands for no texture, as for an empty name, and fills the rectangle with the tint
    // alone.
    unsigned id = texture.empty() ? 0 : ui_.imgui_->TextureFor(texture);
    ImVec2 a(r.x, r.y), b(r.x + r.width, r.y + r.height);
    if (id == 0) {
        List(drawList_)->AddRectFilled(a, b, ToImGui(tint));
        return;
    }
    // Texture rows start at the bottom (v = 0); the rectangle's top-left takes the top of the part.
    List(drawList_)->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)), a, b,
                              ImVec2(uvBottomLeft.x, uvTopRight.y), ImVec2(uvTopRight.x, uvBottomLeft.y),
                              ToImGui(tint));
}

void Gui::DrawIcon(const Rect& r, IconShape shape, Color color) {
    if (!Drawing()) return;
    Record(GuiCommand::Kind::Icon, r, color, {}, {}, 0);
    if (!drawList_ || color.a <= 0) return;
    ImDrawList* list = List(drawList_);
    // Both axes scale by the width; the height is not read, so the icon stays square in any
    // rectangle.
    const float s = r.width;
    auto at = [&](float u, float v) { return ImVec2(r.x + u * s, r.y + v * s); };
    const ImU32 fill = ToImGui(color);
    const ImU32 edge = ToImGui({color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, color.a});
    const float line = std::max(1.0f, s * 0.09f);
    switch (shape) {
        case IconShape::Shield: {
            const ImVec2 outline[] = {at(0.14f, 0.08f), at(0.86f, 0.08f), at(0.86f, 0.48f), at(0.5f, 0.94f),
                                      at(0.14f, 0.48f)};
            list->AddConvexPolyFilled(outline, 5, fill);
            list->AddPolyline(outline, 5, edge, ImDrawFlags_Closed, line);
            list->AddLine(at(0.5f, 0.16f), at(0.5f, 0.82f), edge, line);
            break;
        }
        case IconShape::Coin:
            list->AddCircleFilled(at(0.5f, 0.5f), s * 0.44f, fill, 24);
            list->AddCircle(at(0.5f, 0.5f), s * 0.30f, edge, 24, line);
            break;
        case IconShape::Target:
            list->AddCircle(at(0.5f, 0.5f), s * 0.36f, fill, 24, line * 1.3f);
            list->AddCircleFilled(at(0.5f, 0.5f), s * 0.10f, fill, 12);
            list->AddLine(at(0.5f, 0.02f), at(0.5f, 0.3f), fill, line);
            list->AddLine(at(0.5f, 0.7f), at(0.5f, 0.98f), fill, line);
            list->AddLine(at(0.02f, 0.5f), at(0.3f, 0.5f), fill, line);
            list->AddLine(at(0.7f, 0.5f), at(0.98f, 0.5f), fill, line);
            break;
        case IconShape::Reload: {
            constexpr float kPi = 3.14159265f;
            // Sweeps 1.6 pi, or 288 degrees, clockwise on screen; the gap is at the top and the
            // arrowhead sits on the arc's start, near (0.65, 0.20).
            list->PathArcTo(at(0.5f, 0.5f), s * 0.34f, -0.35f * kPi, 1.25f * kPi, 24);
            list->PathStroke(fill, 0, line * 1.3f);
            list->AddTriangleFilled(at(0.62f, 0.02f), at(0.9f, 0.26f), at(0.56f, 0.36f), fill);
            break;
        }
        case IconShape::Lock: {
            constexpr float kPi = 3.14159265f;
            list->PathArcTo(at(0.5f, 0.36f), s * 0.22f, kPi, 2 * kPi, 16);  // the shackle
            // Carries the arc's right end down to the body; the left leg is a line of its own.
            // Both reach 0.48, past the body's top at 0.46, so no gap shows.
            list->PathLineTo(at(0.72f, 0.48f));
            list->PathStroke(fill, 0, line * 1.3f);
            list->AddLine(at(0.28f, 0.36f), at(0.28f, 0.48f), fill, line * 1.3f);
            list->AddRectFilled(at(0.16f, 0.46f), at(0.84f, 0.94f), fill, s * 0.06f);
            list->AddRectFilled(at(0.46f, 0.60f), at(0.54f, 0.80f), edge);  // the keyhole
            break;
        }
    }
}

Vec2 Gui::MeasureText(std::string_view text, float pixelSize) const {
    if (ui_.imgui_) {
        ImFont* f = ui_.imgui_->FontFor(pixelSize);
        ImVec2 s = f->CalcTextSizeA(pixelSize, FLT_MAX, 0, text.data(), text.data() + text.size());
        return {s.x, s.y};
    }
    size_t chars = 0;
    // UTF-8 continuation bytes (10xxxxxx) are not counted, so a two-byte letter counts once. Ten
    // letters at 20 pixels give 110 by 20; a newline adds no height.
    for (char c : text) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return {0.55f * pixelSize * static_cast<float>(chars), pixelSize};
}

void Gui::DrawText(const Rect& r, std::string_view text, float pixelSize, Color color, TextAnchor anchor,
                   Color shadow) {
    if (!Drawing() || text.empty()) return;
    Record(GuiCommand::Kind::Text, r, color, {}, text, pixelSize);
    if (!drawList_ || color.a <= 0) return;
    Vec2 size = MeasureText(text, pixelSize);
    // TextAnchor runs row by row, three to a row, so LowerCenter, 7, is column 1 and row 2. That
    // index times half the free space places the text: 80 wide in a rectangle of 200, column 1
    // starts 60 in. Reordering the enum would break this.
    int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    float x = r.x + (r.width - size.x) * 0.5f * static_cast<float>(column);
    float y = r.y + (r.height - size.y) * 0.5f * static_cast<float>(row);
    ImFont* font = ui_.imgui_->FontFor(pixelSize);
    const float offset = std::max(1.0f, std::round(pixelSize / 28));  // a touch below and right, not a second copy
    // Line by line, so centred and right-aligned text has each of its lines centred or aligned.
    const float lineHeight = column == 0 ? 0 : font->CalcTextSizeA(pixelSize, FLT_MAX, 0, "A").y;
    std::string_view rest = text;
    while (true) {
        // Left-aligned text goes out in one piece, as AddText breaks at newlines itself; npos here
        // makes the loop run once.
        const size_t end = column == 0 ? std::string_view::npos : rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        float lineX = x;
        if (column != 0) lineX = r.x + (r.width - MeasureText(line, pixelSize).x) * 0.5f * static_cast<float>(column);
        const ImVec2 at(std::floor(lineX), std::floor(y));
        if (shadow.a > 0)
            List(drawList_)->AddText(font, pixelSize, ImVec2(at.x + offset, at.y + offset), ToImGui(shadow), line.data(),
                                     line.data() + line.size());
        List(drawList_)->AddText(font, pixelSize, at, ToImGui(color), line.data(), line.data() + line.size());
        if (end == std::string_view::npos) break;
        // Skips the newline too. An empty line draws nothing but still moves y down.
        rest.remove_prefix(end + 1);
        y += lineHeight;
    }
}

}  // namespace eng
