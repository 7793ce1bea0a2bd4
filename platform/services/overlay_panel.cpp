#include "platform/services/overlay_panel.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace eng {

namespace {

// The card in reference units: landscape, and narrower and taller on an upright screen,
// whose canvas is 480 wide.
constexpr Vec2 kCard{560, 380}, kCardPortrait{460, 560};
constexpr Vec2 kPicture{320, 180}, kPicturePortrait{120, 266};  // a screenshot, in the screen's own shape
constexpr float kCloseHeight = 42, kMargin = 14, kTitleBottom = 56, kPictureTop = 60;

GameObject* Box(Engine& e, const char* name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size, Vec2 portraitSize) {
    GameObject* o = e.CreateObject(name, parent);
    auto* l = o->AddComponent<RectLayout>();
    l->anchorMin = l->anchorMax = l->pivot = anchor;
    l->position = position;
    l->size = size;
    l->portraitSize = portraitSize;
    return o;
}

/// The body's box on a card of `card` size: under the title, or under the picture when one
/// shows, down to the close button (position from the card's middle).
void PlaceBody(Vec2 card, float top, Vec2& position, Vec2& size) {
    const float bottom = card.y - kMargin - kCloseHeight - 6;
    size = {card.x - 40, bottom - top};
    position = {0, (top + bottom) * 0.5f - card.y * 0.5f};
}

}  // namespace

OverlayPanel OverlayPanel::Make(Engine& engine, const std::string& name, int sortOrder, std::function<void()> onClose) {
    OverlayPanel p;
    GameObject* root = engine.CreateObject(name);
    engine.DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    canvas->expand = true;  // the whole card on every screen, clear of a phone's notches
    p.root = root;
    GameObject* back = engine.CreateObject("Backdrop", root);
    back->AddComponent<Sprite>()->color = {0, 0, 0, 0.78f};
    GameObject* card = Box(engine, "Card", back, {0.5f, 0.5f}, {0, 0}, kCard, kCardPortrait);
    card->AddComponent<Sprite>()->color = {0.1f, 0.12f, 0.09f, 1};  // opaque: the menu must not show through
    GameObject* title = Box(engine, "Title", card, {0.5f, 0}, {0, kMargin}, {kCard.x - 40, 36}, {kCardPortrait.x - 30, 36});
    auto* t = title->AddComponent<Label>();
    t->fontSize = 24;
    t->color = {1, 0.77f, 0.23f, 1};
    p.title = t;
    GameObject* picture = Box(engine, "Picture", card, {0.5f, 0}, {0, kPictureTop}, kPicture, kPicturePortrait);
    p.picture = picture->AddComponent<Sprite>();
    picture->SetActive(false);
    GameObject* body = Box(engine, "Body", card, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0});
    auto* b = body->AddComponent<Label>();
    b->fontSize = 16;
    b->wrap = true;  // a long line breaks on the narrow card of an upright phone
    b->color = {0.94f, 0.9f, 0.78f, 1};
    p.body = b;
    GameObject* close = Box(engine, "Close", card, {0.5f, 1}, {0, -kMargin}, {150, kCloseHeight}, {150, kCloseHeight});
    auto* button = close->AddComponent<Button>();
    button->text = "CLOSE";
    button->fontSize = 18;
    button->color = {0.91f, 0.66f, 0.13f, 1};
    button->AddClickListener(std::move(onClose));
    p.close = close;
    root->SetActive(false);
    return p;
}

void OverlayPanel::Show(const std::string& titleText, const std::string& bodyText, const std::string& pictureTexture) {
    if (Label* t = title.get()) t->text = titleText;
    if (Label* b = body.get()) b->text = bodyText;
    if (Sprite* s = picture.get()) {
        s->texture = pictureTexture;
        s->gameObject().SetActive(!pictureTexture.empty());
        if (auto* l = body ? body->gameObject().GetComponent<RectLayout>() : nullptr) {
            const bool shown = !pictureTexture.empty();
            PlaceBody(kCard, shown ? kPictureTop + kPicture.y + 4 : kTitleBottom, l->position, l->size);
            PlaceBody(kCardPortrait, shown ? kPictureTop + kPicturePortrait.y + 4 : kTitleBottom, l->portraitPosition,
                      l->portraitSize);
        }
    }
    if (GameObject* r = root.get()) r->SetActive(true);
}

void OverlayPanel::Hide() {
    if (GameObject* r = root.get()) r->SetActive(false);
}

// A panel that was never made has an empty root and counts as not showing.
bool OverlayPanel::showing() const { return root && root->activeSelf(); }

}  // namespace eng
