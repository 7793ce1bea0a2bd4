#include "platform/services/overlay_panel.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace eng {

namespace {

GameObject* Box(Engine& e, const char* name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* o = e.CreateObject(name, parent);
    auto* l = o->AddComponent<RectLayout>();
    l->anchorMin = l->anchorMax = l->pivot = anchor;
    l->position = position;
    l->size = size;
    return o;
}

}  // namespace

OverlayPanel OverlayPanel::Make(Engine& engine, const std::string& name, int sortOrder, std::function<void()> onClose) {
    OverlayPanel p;
    GameObject* root = engine.CreateObject(name);
    engine.DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortOrder = sortOrder;
    p.root = root;
    GameObject* back = engine.CreateObject("Backdrop", root);
    back->AddComponent<Sprite>()->color = {0, 0, 0, 0.78f};
    GameObject* card = Box(engine, "Card", back, {0.5f, 0.5f}, {0, 0}, {560, 380});
    card->AddComponent<Sprite>()->color = {0.1f, 0.12f, 0.09f, 1};  // opaque: the menu must not show through
    GameObject* title = Box(engine, "Title", card, {0.5f, 0}, {0, 14}, {520, 36});
    auto* t = title->AddComponent<Label>();
    t->fontSize = 24;
    t->color = {1, 0.77f, 0.23f, 1};
    p.title = t;
    GameObject* picture = Box(engine, "Picture", card, {0.5f, 0}, {0, 60}, {320, 180});
    p.picture = picture->AddComponent<Sprite>();
    picture->SetActive(false);
    GameObject* body = Box(engine, "Body", card, {0.5f, 0.5f}, {0, 20}, {520, 220});
    auto* b = body->AddComponent<Label>();
    b->fontSize = 16;
    b->color = {0.94f, 0.9f, 0.78f, 1};
    p.body = b;
    GameObject* close = Box(engine, "Close", card, {0.5f, 1}, {0, -14}, {150, 42});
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
        if (auto* l = body ? body->gameObject().GetComponent<RectLayout>() : nullptr)
            l->position = {0, pictureTexture.empty() ? 0.0f : 90.0f};
    }
    if (GameObject* r = root.get()) r->SetActive(true);
}

void OverlayPanel::Hide() {
    if (GameObject* r = root.get()) r->SetActive(false);
}

bool OverlayPanel::showing() const { return root && root->activeSelf(); }

}  // namespace eng
