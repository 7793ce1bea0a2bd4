// Stand-ins for the two advertising SDKs (a desktop has neither), with the interfaces the ad
// manager relies on.
//
// First SDK: initialise with an app id; banner views (ad-unit id, size, one of seven positions)
// that load with a request, show and hide and report loaded / failed to load / opening / closed
// / leaving the application; interstitials (create, load, IsLoaded, Show, Destroy, the same
// events); one shared rewarded-video object (load, IsLoaded, Show; reward and closed events).
// Second SDK: supported, initialise with a game id, readiness of the default or a named
// placement, and Show with a result callback (failed, skipped, finished).
//
//   auto banner = ads->CreateBanner("unit-id", eng::AdSize::Banner(), eng::AdPosition::Bottom);
//   banner->events.onLoaded = [] { ... };
//   banner->LoadAd({{{"color_bg", "9B30FF"}}});
//   banner->Show();
//
// What the player sees: banners are labelled placeholder bars at their positions and sizes;
// interstitials and videos are full-screen overlays with a close button. A rewarded video counts
// as watched once it has run ServiceSettings::videoSeconds of real time; closing it before
// that skips it (no reward). Loads answer as ServiceSettings says: on the next frame, never
// (failed), or late. Events are delivered at the start of a frame, never from inside a call.
//
// Dependencies: the UI module's widgets (the overlay is a persistent canvas), ServiceSettings.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/handle.h"
#include "platform/core/subsystem.h"

namespace eng {

class AdPlatform;
class Button;
class Engine;
class GameObject;
class Label;

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
ENG_ENUM_NAMES(AdPosition, "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center")

/// A banner size in density-independent pixels; width -1 spans the screen.
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    static AdSize IABBanner() { return {468, 60}; }
    static AdSize Leaderboard() { return {728, 90}; }
    static AdSize SmartBanner() { return {-1, 50}; }
    /// The anchored adaptive banner for a width (current orientation).
    static AdSize AnchoredAdaptive(int width);
};

struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;  ///< key-value extras
};

/// Events of the first SDK's banners and interstitials.
struct AdEvents {
    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening;
    std::vector<std::function<void()>> onClosed;  ///< several handlers, called in order
    std::function<void()> onLeavingApplication;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    const std::string adUnitId;
    const AdSize size;
    const AdPosition position;
    AdEvents events;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool loaded() const { return loaded_; }
    bool visible() const { return visible_ && !destroyed_; }
    const AdRequest& lastRequest() const { return request_; }

private:
    friend class AdPlatform;
    BannerView(AdPlatform& p, std::string id, AdSize s, AdPosition pos)
        : adUnitId(std::move(id)), size(s), position(pos), platform_(&p) {}
    AdPlatform* platform_;
    AdRequest request_;
    bool loaded_ = false, visible_ = false, destroyed_ = false;
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    const std::string adUnitId;
    AdEvents events;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    void Show();
    void Destroy() { destroyed_ = true; }

private:
    friend class AdPlatform;
    InterstitialAd(AdPlatform& p, std::string id) : adUnitId(std::move(id)), platform_(&p) {}
    AdPlatform* platform_;
    bool loaded_ = false, destroyed_ = false;
};

class RewardBasedVideoAd {
public:
    std::function<void()> onRewarded;  ///< watched to the end
    std::function<void()> onClosed;

    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const { return loaded_; }
    void Show();

private:
    friend class AdPlatform;
    explicit RewardBasedVideoAd(AdPlatform& p) : platform_(&p) {}
    AdPlatform* platform_;
    bool loaded_ = false;
};

enum class ShowResult { Failed, Skipped, Finished };

class AdPlatform : public Subsystem {
public:
    explicit AdPlatform(Engine& engine);
    ~AdPlatform() override;

    // [SECTION] First SDK
    void Initialize(const std::string& appId);
    bool initialized() const { return initialized_; }
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId);
    RewardBasedVideoAd& rewardBasedVideo() { return *rewarded_; }
    /// Physical pixels per density-independent pixel: 1 up to a 1280 × 720 screen and growing
    /// with larger ones, as the game's own widgets do, so a banner keeps its share of a 4K screen.
    float deviceScale() const;

    // [SECTION] Second SDK
    bool videoSupported() const { return true; }
    bool videoInitialized() const { return videoInitialized_; }
    void InitializeVideo(const std::string& gameId);
    /// Readiness of a placement ("" is the default placement).
    bool IsVideoReady(const std::string& placement = "") const;
    /// Shows a placement; `done` gets the result when the player closes it.
    void ShowVideo(const std::string& placement, std::function<void(ShowResult)> done);

    // [SECTION] What is on screen (tests, the pilot)
    bool overlayShowing() const { return overlay_.kind != OverlayKind::None; }
    /// The overlay's close button, or null when none is showing.
    GameObject* overlayCloseButton() const;
    /// Closes the overlay as its close button does.
    void CloseOverlay();
    /// Banner views shown now.
    int visibleBanners() const;
    /// Ad loads asked for so far, by kind.
    int bannerLoads() const { return bannerLoads_; }
    int interstitialLoads() const { return interstitialLoads_; }

    void BeginFrame(Engine& engine) override;

private:
    friend class BannerView;
    friend class InterstitialAd;
    friend class RewardBasedVideoAd;
    enum class OverlayKind { None, Interstitial, RewardedVideo, Video };
    struct Overlay {
        OverlayKind kind = OverlayKind::None;
        std::weak_ptr<InterstitialAd> interstitial;
        std::function<void(ShowResult)> videoDone;
        bool rewarded = false;  // a rewarded kind: watching to the end counts
        float watched = 0;      // real seconds shown
        bool finished = false;
    };
    struct Pending {
        double due;
        std::function<void()> deliver;
    };
    /// Runs `deliver` when a load answers: next frame, late, or (failing) with `fail`.
    void Answer(std::function<void()> succeed, std::function<void()> fail);
    /// Answers a banner's or an interstitial's load through its events, unless it is gone by then.
    template <class Ad>
    void AnswerLoad(std::weak_ptr<Ad> ad);
    void Later(std::function<void()> deliver, double delay = 0);
    void OpenOverlay(Overlay overlay, const std::string& title);
    void BuildOverlay();
    void SyncBanners();

    Engine& engine_;
    bool initialized_ = false;
    bool videoInitialized_ = false;
    bool defaultVideoReady_ = false;
    bool rewardedVideoReady_ = false;
    std::unique_ptr<RewardBasedVideoAd> rewarded_;
    std::vector<std::weak_ptr<BannerView>> banners_;
    std::vector<std::weak_ptr<InterstitialAd>> interstitials_;
    std::vector<Pending> pending_;
    std::vector<Pending> due_;  // reused every frame
    Overlay overlay_;
    int bannerLoads_ = 0, interstitialLoads_ = 0;
    std::vector<std::array<int, 3>> slotStates_;  // width, height, loaded: what each banner slot's caption says
    // the persistent canvas that draws banners and overlays
    Ref<GameObject> canvas_, fullScreen_, closeButton_, bannerSlots_;
    Ref<Label> title_, countdown_;
};

}  // namespace eng
