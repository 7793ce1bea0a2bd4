/*
 * Plays the part of two ad networks on a desktop: requests are answered from a queue, and ads are
 * drawn with the engine's own widgets. A load or show request puts its callback in pending_, and
 * BeginFrame delivers those that are due, so game code hears back at the start of a frame. The
 * three kinds of full-screen ad share one overlay_ record: their Show calls refuse while it is in
 * use, OpenOverlay fills it, BeginFrame runs its reward clock, and CloseOverlay empties it and
 * queues the closing callbacks. Banners are held weakly and matched afresh each frame to a pool of
 * slot objects.
 */
#include "platform/services/ad_platform.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/render/render_module.h"
#include "platform/services/service_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace eng {

namespace {

constexpr int kOverlaySortOrder = 1000;  // over every game canvas
constexpr float kBleed = 400;            // reference units the overlay's backdrop reaches past the safe area
constexpr float kOneDpWidth = 1280, kOneDpHeight = 720;  // the largest screen drawn at one pixel per dp

// Gives a point of the parent in fractions, with y running down from the top: TopRight is {1, 0}.
// Place uses the same point as the pivot, so a banner touches its edge or corner from the inside.
Vec2 AnchorOf(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return {0.5f, 0};
        case AdPosition::Bottom: return {0.5f, 1};
        case AdPosition::TopLeft: return {0, 0};
        case AdPosition::TopRight: return {1, 0};
        case AdPosition::BottomLeft: return {0, 1};
        case AdPosition::BottomRight: return {1, 1};
        case AdPosition::Center: return {0.5f, 0.5f};
    }
    // Reached only by a value outside the enumerators. Without a default label, compilers can warn
    // when a new position has no case.
    return {0.5f, 1};
}

// Pins one point of the object to the same point of its parent, then offsets it by position. An
// existing layout is reused because SyncBanners calls this every frame for the same slots. Both
// anchors are overwritten, so a stretched layout must set them after this call.
RectLayout* Place(GameObject* o, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* l = o->GetComponent<RectLayout>();
    if (!l) l = o->AddComponent<RectLayout>();
    l->anchorMin = l->anchorMax = l->pivot = anchor;
    l->position = position;
    l->size = size;
    return l;
}

Label* AddLabel(GameObject* o, std::string text, int size, Color color) {
    auto* l = o->AddComponent<Label>();
    l->text = std::move(text);
    l->fontSize = size;
    l->color = color;
    return l;
}

}  // namespace

// The tighter of the two ratios wins, and it never falls below 1. A 2560 x 1080 screen gives
// min(2, 1.5) = 1.5; an 800 x 600 one gives 0.625, raised to 1.
float AdPlatform::deviceScale() const {
    const float width = static_cast<float>(ScreenWidth(engine_)), height = static_cast<float>(ScreenHeight(engine_));
    return std::max(1.0f, std::min(width / kOneDpWidth, height / kOneDpHeight));
}

// Integer arithmetic, then the clamp: 400 gives 60, 320 gives 48 raised to 50, and 728 gives 109
// lowered to 90. A width of -1 passes through and gets height 50, the same as SmartBanner.
AdSize AdSize::AnchoredAdaptive(int width) {
    // the SDKs give a landscape-friendly height of about 15 % of the width, between 50 and 90
    return {width, std::clamp(width * 15 / 100, 50, 90)};
}

// [SECTION] First SDK objects

template <class Ad>
void AdPlatform::AnswerLoad(std::weak_ptr<Ad> ad) {
    // The queued callbacks hold the ad weakly, so a waiting answer does not keep alive an ad the
    // game has let go. destroyed_ is tested as well, because the game may still hold an ad after
    // calling Destroy.
    Answer(
        [ad] {
            // loaded_ is set before the event so that an onLoaded handler can call Show on an
            // interstitial straight away. The locked pointer keeps the ad alive until the handler
            // returns, even if the handler drops the game's last reference.
            if (auto a = ad.lock(); a && !a->destroyed_) {
                a->loaded_ = true;
                if (a->events.onLoaded) a->events.onLoaded();
            }
        },
        [ad] {
            if (auto a = ad.lock(); a && !a->destroyed_ && a->events.onFailedToLoad)
                a->events.onFailedToLoad("No fill: the ad network answered with no ad");
        });
}

// weak_from_this needs the view to be owned by a shared_ptr, which CreateBanner sees to. Loads
// asked for after Destroy are neither counted nor answered.
void BannerView::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    request_ = request;
    ++platform_->bannerLoads_;
    platform_->AnswerLoad(weak_from_this());
}

// No finished load is needed: a visible banner without one is drawn with the caption "loading".
// After Destroy the flag can still be set, but visible() goes on answering false.
void BannerView::Show() { visible_ = true; }
void BannerView::Hide() { visible_ = false; }
void BannerView::Destroy() {
    destroyed_ = true;
    visible_ = false;
}

void InterstitialAd::LoadAd(const AdRequest&) {
    if (destroyed_) return;
    ++platform_->interstitialLoads_;
    platform_->AnswerLoad(weak_from_this());
}

// Both refusals come before loaded_ is cleared, so an ad turned away because another overlay is up
// stays loaded for a later try.
void InterstitialAd::Show() {
    if (!IsLoaded() || platform_->overlayShowing()) return;
    loaded_ = false;  // an interstitial is shown once
    AdPlatform::Overlay o;
    o.kind = AdPlatform::OverlayKind::Interstitial;
    o.interstitial = weak_from_this();
    platform_->OpenOverlay(std::move(o), "ADVERTISEMENT");
    // Later takes a copy of the handler, so replacing onOpening after this call does not change
    // what is delivered.
    if (events.onOpening) platform_->Later(events.onOpening);
}

// Capturing this is enough here: the platform owns both this object and the queue holding the
// callback. A failed load just leaves loaded_ as it was, since this object has no event for it.
void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string&) {
    platform_->Answer([this] { loaded_ = true; }, [] {});
}

void RewardBasedVideoAd::Show() {
    if (!loaded_ || platform_->overlayShowing()) return;
    loaded_ = false;
    AdPlatform::Overlay o;
    o.kind = AdPlatform::OverlayKind::RewardedVideo;
    o.rewarded = true;
    platform_->OpenOverlay(std::move(o), "REWARDED VIDEO");
}

// [SECTION] The platform

AdPlatform::AdPlatform(Engine& engine) : engine_(engine), rewarded_(new RewardBasedVideoAd(*this)) {}

AdPlatform::~AdPlatform() = default;

void AdPlatform::Initialize(const std::string& appId) {
    initialized_ = true;
    engine_.log().Info("ads: first network started (app {})", appId.empty() ? "without an id" : appId);
}

std::shared_ptr<BannerView> AdPlatform::CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
    // The constructor is private and open to AdPlatform as a friend, so make_shared cannot call
    // it. The caller gets the owning pointer and banners_ keeps a weak one; dropping the banner is
    // enough to take it off the screen.
    std::shared_ptr<BannerView> b(new BannerView(*this, adUnitId, size, position));
    // Entries of banners already gone are dropped at each creation, which keeps the list from
    // growing with every banner ever made.
    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
    banners_.push_back(b);
    return b;
}

std::shared_ptr<InterstitialAd> AdPlatform::CreateInterstitial(const std::string& adUnitId) {
    std::shared_ptr<InterstitialAd> i(new InterstitialAd(*this, adUnitId));
    std::erase_if(interstitials_, [](const std::weak_ptr<InterstitialAd>& w) { return w.expired(); });
    interstitials_.push_back(i);
    return i;
}

// One answer makes both the default and the named placements ready. With the Fail setting neither
// becomes ready.
void AdPlatform::InitializeVideo(const std::string& gameId) {
    if (videoInitialized_) return;
    videoInitialized_ = true;
    engine_.log().Info("ads: video network started (game {})", gameId.empty() ? "without an id" : gameId);
    Answer([this] { defaultVideoReady_ = rewardedVideoReady_ = true; }, [] {});
}

// All named placements share one flag, so showing one of them makes the others unready too until
// the next video is fetched.
bool AdPlatform::IsVideoReady(const std::string& placement) const {
    if (!videoInitialized_) return false;
    return placement.empty() ? defaultVideoReady_ : rewardedVideoReady_;
}

// A refusal is also reported through the queue, so done is not run from inside this call.
// Otherwise done waits in the overlay until CloseOverlay works out the result.
void AdPlatform::ShowVideo(const std::string& placement, std::function<void(ShowResult)> done) {
    if (!IsVideoReady(placement) || overlayShowing()) {
        if (done) Later([done] { done(ShowResult::Failed); });
        return;
    }
    Overlay o;
    o.kind = OverlayKind::Video;
    o.rewarded = !placement.empty();
    o.videoDone = std::move(done);
    (placement.empty() ? defaultVideoReady_ : rewardedVideoReady_) = false;
    // Moving an Overlay only copies its bool, so o.rewarded reads the same whether the argument
    // before it has been built or not.
    OpenOverlay(std::move(o), o.rewarded ? "REWARDED VIDEO" : "VIDEO AD");
    // the network fetches the next video while this one plays
    Answer([this, rewarded = !placement.empty()] { (rewarded ? rewardedVideoReady_ : defaultVideoReady_) = true; },
           [] {});
}

// The setting is read when the request is made, so changing it later does not affect answers
// already queued. Late means a delayed success: asked at 10 s with lateSeconds 3, it falls due at
// 13 s.
void AdPlatform::Answer(std::function<void()> succeed, std::function<void()> fail) {
    const ServiceSettings& s = ServiceSettingsOf(engine_);
    switch (s.answer) {
        case ServiceAnswer::Succeed: Later(std::move(succeed)); break;
        case ServiceAnswer::Fail: Later(std::move(fail)); break;
        case ServiceAnswer::Late: Later(std::move(succeed), s.lateSeconds); break;
    }
}

// With no delay the entry is due at once but still waits for the next sweep in BeginFrame. An
// entry added by a handler during delivery misses that sweep and goes out a frame later.
void AdPlatform::Later(std::function<void()> deliver, double delay) {
    pending_.push_back({engine_.time().unscaledTime + delay, std::move(deliver)});
}

// [SECTION] Overlay

GameObject* AdPlatform::overlayCloseButton() const { return overlayShowing() ? closeButton_.get() : nullptr; }

int AdPlatform::visibleBanners() const {
    int n = 0;
    for (auto& w : banners_)
        if (auto b = w.lock(); b && b->visible()) ++n;
    return n;
}

// Replaces overlay_ without looking at it, so callers must have checked overlayShowing() first.
// The widgets may not exist before BuildOverlay, hence the title is set after it. The countdown
// and button texts are left to BeginFrame.
void AdPlatform::OpenOverlay(Overlay overlay, const std::string& title) {
    overlay_ = std::move(overlay);
    BuildOverlay();
    if (Label* t = title_.get()) t->text = title;
    if (GameObject* f = fullScreen_.get()) f->SetActive(true);
    engine_.log().Info("ads: {} on screen", title);
}

void AdPlatform::CloseOverlay() {
    if (!overlayShowing()) return;
    Overlay o = std::move(overlay_);
    // A move leaves the enum kind unchanged, so the record must be reset explicitly or
    // overlayShowing() would stay true. Resetting it first also makes a second close do nothing.
    overlay_ = {};
    if (GameObject* f = fullScreen_.get()) f->SetActive(false);
    switch (o.kind) {
        case OverlayKind::Interstitial:
            if (auto i = o.interstitial.lock())
                for (auto& handler : i->events.onClosed)
                    if (handler) Later(handler);
            break;
        case OverlayKind::RewardedVideo:
            // Queued whether the video was watched to the end or skipped; only onRewarded tells
            // the two apart. That one was queued earlier, when the time ran out, so it arrives
            // before this one.
            if (rewarded_->onClosed) Later(rewarded_->onClosed);
            break;
        case OverlayKind::Video:
            if (o.videoDone) {
                // A plain video counts as finished however early it is closed. A rewarded one
                // closed after 3 s of 5 is Skipped; after 5 s it is Finished.
                ShowResult r = !o.rewarded || o.finished ? ShowResult::Finished : ShowResult::Skipped;
                Later([done = o.videoDone, r] { done(r); });
            }
            break;
        case OverlayKind::None: break;
    }
}

void AdPlatform::BuildOverlay() {
    // Called for each overlay opened and on each frame with a visible banner, so it must return at
    // once when the canvases exist.
    if (canvas_) return;
    GameObject* root = engine_.CreateObject("AdNetworkOverlay");
    engine_.DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortOrder = kOverlaySortOrder;
    canvas->fitSafeArea = true;  // the close button clear of a phone's notch and rounded corners
    canvas->expand = true;       // its reference (the screen in dp) shrunk to fit the safe area
    canvas_ = root;
    // Banners sit in the safe area, as the SDKs put them, on a canvas of their own.
    GameObject* banners = engine_.CreateObject("AdBanners");
    engine_.DontDestroyOnLoad(banners);
    auto* bannerCanvas = banners->AddComponent<Canvas>();
    // One below the full-screen ad, so an open overlay covers the banners.
    bannerCanvas->sortOrder = kOverlaySortOrder - 1;
    bannerCanvas->fitSafeArea = true;
    bannerSlots_ = banners;

    GameObject* full = engine_.CreateObject("FullScreen", root);
    // reaches past the safe area on every side, so the notches are dimmed and caught too
    RectLayout* bleed = Place(full, {0.5f, 0.5f}, {0, 0}, {kBleed, kBleed});
    // Stretched over the parent, the size becomes an addition to it: 400 units, or 200 on each
    // side. Children placed from an edge of this object therefore add kBleed * 0.5 to get back to
    // the safe area's edge.
    bleed->anchorMin = {0, 0};
    bleed->anchorMax = {1, 1};
    full->AddComponent<Sprite>()->color = {0.03f, 0.03f, 0.05f, 0.96f};  // catches every touch below it
    fullScreen_ = full;
    GameObject* card = engine_.CreateObject("Creative", full);
    Place(card, {0.5f, 0.5f}, {0, 0}, {560, 260})->portraitSize = {392, 260};  // upright: a phone is 360-430 dp across
    card->AddComponent<Sprite>()->color = {0.16f, 0.28f, 0.45f, 1};
    GameObject* headline = engine_.CreateObject("Headline", card);
    Place(headline, {0.5f, 0.5f}, {0, -40}, {520, 60})->portraitSize = {370, 60};
    AddLabel(headline, "YOUR AD HERE", 40, {1, 1, 1, 1});
    GameObject* note = engine_.CreateObject("Note", card);
    Place(note, {0.5f, 0.5f}, {0, 30}, {520, 40})->portraitSize = {370, 50};
    AddLabel(note, "a stand-in for the ad network on this computer", 18, {0.8f, 0.86f, 0.95f, 1})->wrap = true;
    GameObject* title = engine_.CreateObject("Title", full);
    // upright, below the close button rather than under it
    RectLayout* titleLayout = Place(title, {0.5f, 0}, {0, kBleed * 0.5f + 24}, {600, 40});
    titleLayout->portraitSize = {392, 40};
    // Measured from the safe area's top, the close button covers 16 to 68, so a title at 84 clears
    // it by 16. In landscape the title sits at 24, beside the button.
    titleLayout->portraitPosition = {0, kBleed * 0.5f + 84};
    title_ = AddLabel(title, "ADVERTISEMENT", 26, {1, 0.82f, 0.3f, 1});
    GameObject* countdown = engine_.CreateObject("Countdown", full);
    Place(countdown, {0.5f, 1}, {0, -kBleed * 0.5f - 30}, {600, 40})->portraitSize = {392, 60};
    countdown_ = AddLabel(countdown, "", 20, {1, 1, 1, 0.9f});
    countdown_->wrap = true;
    GameObject* close = engine_.CreateObject("Close", full);
    Place(close, {1, 0}, {-kBleed * 0.5f - 16, kBleed * 0.5f + 16}, {120, 52});
    auto* button = close->AddComponent<Button>();
    button->text = "CLOSE  X";
    button->fontSize = 20;
    button->color = {0.95f, 0.95f, 0.95f, 1};
    button->AddClickListener([this] { CloseOverlay(); });
    closeButton_ = close;
    // Starts hidden because the canvases are also built for banners alone; OpenOverlay switches it
    // on.
    full->SetActive(false);
}

// Slot n shows the n-th visible banner, not a fixed one. When the second of three banners is
// hidden, the third moves to the second slot and the last slot is switched off.
void AdPlatform::SyncBanners() {
    GameObject* slots = bannerSlots_.get();
    if (!slots) return;
    size_t used = 0;
    for (auto& w : banners_) {
        auto b = w.lock();
        if (!b || !b->visible()) continue;
        // The pool grows only when every slot is taken, and relies on a new child being the last
        // in children().
        if (used >= slots->children().size()) {
            GameObject* slot = engine_.CreateObject("Banner", slots);
            slot->AddComponent<Sprite>()->color = {0.96f, 0.96f, 0.93f, 0.97f};
            GameObject* text = engine_.CreateObject("Text", slot);
            AddLabel(text, "", 14, {0.25f, 0.25f, 0.3f, 1});
        }
        GameObject* slot = slots->children()[used++].get();
        slot->SetActive(true);
        // sizes in dp: the canvases scale them by the device scale
        const int shownWidth = b->size.width < 0 ? static_cast<int>(static_cast<float>(ScreenWidth(engine_)) / deviceScale())
                                                 : b->size.width;
        // Repeated every frame, since a slot may have passed to another banner or the window may
        // have changed size. A width of -1 becomes the screen's in dp: 1920 / 1.5 = 1280 on a 1920
        // x 1080 screen.
        Place(slot, AnchorOf(b->position), {0, 0}, {static_cast<float>(shownWidth), static_cast<float>(b->size.height)});
        // the caption is made again only when what it says changes
        const std::array<int, 3> state = {shownWidth, b->size.height, b->loaded() ? 1 : 0};
        if (slotStates_.size() < used) slotStates_.resize(used);
        // Moving from {320, 50, 0} to {320, 50, 1} rewrites the caption from "loading" to
        // "banner". A new entry is all zeros, which differs from any banner with a height, so a
        // new slot gets its first caption here.
        if (slotStates_[used - 1] != state) {
            slotStates_[used - 1] = state;
            if (auto* label = slot->children()[0]->GetComponent<Label>())
                label->text = fmt::format("AD  ·  {}x{}  ·  {}", shownWidth, b->size.height, state[2] ? "banner" : "loading");
        }
    }
    // Spare slots are hidden and kept for the next banner that needs one.
    for (size_t i = used; i < slots->children().size(); ++i) slots->children()[i]->SetActive(false);
}

void AdPlatform::BeginFrame(Engine& engine) {
    // due answers go out first; handlers may ask for more, which wait for a later frame
    const double now = engine.time().unscaledTime;
    due_.clear();
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].due <= now) {
            // The erase brings the next entry to index i, so i stays put. Entries due in the same
            // frame keep the order they were queued in.
            due_.push_back(std::move(pending_[i]));
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Handlers may call Later, which can reallocate pending_; running them from due_ keeps this
    // loop valid.
    for (auto& p : due_) p.deliver();

    if (overlayShowing() && overlay_.rewarded) {
        const float length = ServiceSettingsOf(engine).videoSeconds;
        overlay_.watched += engine.time().unscaledDeltaTime;
        if (!overlay_.finished && overlay_.watched >= length) {
            // This flag lets the reward go out once, however long the ad stays open afterwards.
            // For a Video overlay it only decides the result that CloseOverlay reports.
            overlay_.finished = true;
            if (overlay_.kind == OverlayKind::RewardedVideo && rewarded_->onRewarded) Later(rewarded_->onRewarded);
        }
        // Adding 0.49 before rounding to whole seconds rounds nearly always up: 4.2 s left becomes
        // 4.69 and shows 5, while exactly 4 s becomes 4.49 and shows 4.
        if (Label* c = countdown_.get())
            c->text = overlay_.finished ? std::string("Reward earned - close to collect")
                                        : fmt::format("Reward in {:.0f} s - closing now skips it",
                                                      std::max(0.0f, length - overlay_.watched) + 0.49f);
        if (Button* b = closeButton_ ? closeButton_->GetComponent<Button>() : nullptr)
            b->text = overlay_.finished ? "COLLECT  X" : "SKIP  X";
    } else if (overlayShowing()) {
        if (Label* c = countdown_.get()) c->text = "Close the ad to go back to the game";
        if (Button* b = closeButton_ ? closeButton_->GetComponent<Button>() : nullptr) b->text = "CLOSE  X";
    }
    // Banners need the canvases even if no overlay was ever opened. Once built, the block below
    // runs every frame, also with no visible banner, so that SyncBanners can hide the slots left
    // over.
    if (visibleBanners() > 0) BuildOverlay();
    if (GameObject* root = canvas_.get()) {
        // laid out in dp, so the banners and the full-screen ad grow with the screen as the game's widgets do
        const Vec2 screen(static_cast<float>(ScreenWidth(engine)), static_cast<float>(ScreenHeight(engine)));
        // 2560 x 1440 at scale 2 gives a reference of 1280 x 720, and a screen at scale 1 gives
        // its own size. Setting it each frame lets a resized window take effect.
        for (GameObject* o : {root, bannerSlots_.get()})
            if (auto* canvas = o ? o->GetComponent<Canvas>() : nullptr) canvas->referenceResolution = screen / deviceScale();
        SyncBanners();
    }
}

}  // namespace eng
