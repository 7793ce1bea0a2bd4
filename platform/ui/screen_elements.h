// Screen elements: an image or a text placed in plain screen pixels, outside any canvas (the
// layout of the classic HUD that GuiScale rescales). They draw before the OnGui pass, in the
// order they were enabled.
//
//   {"type": "ScreenImage", "texture": "crosshair", "pixelInset": [380, 220, 40, 40]}
//   {"type": "ScreenText", "text": "Ready", "pixelOffset": [20, 20], "fontSize": 18}
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/ui/gui.h"
#include "platform/ui/rect.h"

namespace eng {

class ScreenElement : public Behaviour {
public:
    ENG_COMPONENT(ScreenElement)
    void OnEnable() override;
    void OnDisable() override;
    virtual void Draw(Gui& gui) const = 0;
};

class ScreenImage : public ScreenElement {
public:
    ENG_COMPONENT(ScreenImage)
    static void Describe(ClassBuilder<ScreenImage>& c) {
        c.Field("texture", &ScreenImage::texture);
        c.Field("pixelInset", &ScreenImage::pixelInset);
        c.Field("color", &ScreenImage::color);
    }

    std::string texture;  ///< render library name; empty: plain colour
    Rect pixelInset;      ///< screen pixels from the top-left
    Color color;

    void Draw(Gui& gui) const override;
};

class ScreenText : public ScreenElement {
public:
    ENG_COMPONENT(ScreenText)
    static void Describe(ClassBuilder<ScreenText>& c) {
        c.Field("text", &ScreenText::text);
        c.Field("pixelOffset", &ScreenText::pixelOffset);
        c.Field("fontSize", &ScreenText::fontSize);
        c.Field("color", &ScreenText::color);
    }

    std::string text;
    Vec2 pixelOffset{0, 0};  ///< screen pixels from the top-left to the text's top-left
    int32_t fontSize = 16;   ///< pixels
    Color color;

    void Draw(Gui& gui) const override;
};

}  // namespace eng
