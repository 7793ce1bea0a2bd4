#include "platform/ui/gui.h"

#include <cfloat>

#include <imgui.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/imgui_backend.h"
#include "platform/ui/ui.h"

namespace eng {

namespace {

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
}

void Gui::DrawRect(const Rect& r, Color color) {
    if (!Drawing()) return;
    Record(GuiCommand::Kind::Rect, r, color, {}, {}, 0);
    if (drawList_ && color.a > 0)
        List(drawList_)->AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), ToImGui(color));
}

void Gui::DrawTexture(const Rect& r, std::string_view texture, Color tint) {
    DrawTexturePart(r, texture, tint, Vec2(0, 0), Vec2(1, 1));
}

void Gui::DrawTexturePart(const Rect& r, std::string_view texture, Color tint, Vec2 uvBottomLeft, Vec2 uvTopRight) {
    if (!Drawing()) return;
    Record(GuiCommand::Kind::Texture, r, tint, texture, {}, 0);
    if (!drawList_ || tint.a <= 0) return;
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

Vec2 Gui::MeasureText(std::string_view text, float pixelSize) const {
    if (ui_.imgui_) {
        ImFont* f = ui_.imgui_->font();
        ImVec2 s = f->CalcTextSizeA(pixelSize, FLT_MAX, 0, text.data(), text.data() + text.size());
        return {s.x, s.y};
    }
    size_t chars = 0;
    for (char c : text) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return {0.55f * pixelSize * static_cast<float>(chars), pixelSize};
}

void Gui::DrawText(const Rect& r, std::string_view text, float pixelSize, Color color, TextAnchor anchor) {
    if (!Drawing() || text.empty()) return;
    Record(GuiCommand::Kind::Text, r, color, {}, text, pixelSize);
    if (!drawList_ || color.a <= 0) return;
    Vec2 size = MeasureText(text, pixelSize);
    int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    float x = r.x + (r.width - size.x) * 0.5f * static_cast<float>(column);
    float y = r.y + (r.height - size.y) * 0.5f * static_cast<float>(row);
    List(drawList_)->AddText(ui_.imgui_->font(), pixelSize, ImVec2(std::floor(x), std::floor(y)), ToImGui(color),
                             text.data(), text.data() + text.size());
}

}  // namespace eng
