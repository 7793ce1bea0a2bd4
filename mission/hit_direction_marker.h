// HitDirectionMarker: when the player's tank is hit, a mark round the crosshair points to where
// the shot came from, in the view the player has (so a shot from behind points down, one from
// the left points left), and follows as the view turns.
//
// A weapon that hits the player sends OnHitFrom(bearing) to "GameManager": the compass bearing
// in degrees from the tank to the shooter (0 along +z, 90 along +x). The mark is an arc with an
// arrowhead, amber over a dark outline: it reads by shape, place and brightness, not by hue. It
// holds for `showSeconds`, fading over the last `fadeSeconds`; up to four shots from different
// sides show at once (a new shot from the side of a shown one renews it). It is drawn in the
// GUI pass with the other marks over the world, so it shows only with the play HUD, and not
// while the game is paused.
#pragma once

#include <array>

#include "platform/core/behaviour.h"
#include "platform/math/math.h"
#include "platform/ui/rect.h"

class HitDirectionMarker : public eng::Behaviour {
public:
    ENG_COMPONENT(HitDirectionMarker)
    static void Describe(eng::ClassBuilder<HitDirectionMarker>& c) {
        c.Field("showSeconds", &HitDirectionMarker::showSeconds);
        c.Field("fadeSeconds", &HitDirectionMarker::fadeSeconds);
        c.Field("radius", &HitDirectionMarker::radius);
        c.Field("color", &HitDirectionMarker::color);
        c.Field("outlineColor", &HitDirectionMarker::outlineColor);
        c.Field("keepClearOf", &HitDirectionMarker::keepClearOf);
        c.Receiver("OnHitFrom", &HitDirectionMarker::OnHitFrom);
    }

    static constexpr int kMaxShown = 4;
    static constexpr float kSameSideDegrees = 25;  ///< a new hit this close to a shown one renews it

    // [SECTION] Fields
    float showSeconds = 2.2f;                     ///< how long a mark shows
    float fadeSeconds = 1.0f;                     ///< of which the last ones fade it out
    float radius = 62;                            ///< pixels (of an 800 × 480 screen) from the crosshair
    eng::Color color{1.0f, 0.72f, 0.12f, 1};      ///< bright amber
    eng::Color outlineColor{0.05f, 0.04f, 0.02f, 0.85f};
    eng::Ref<eng::GameObject> keepClearOf;        ///< a widget by the crosshair (TARGET LOCKED) no mark may cover

    // [SECTION] Moments
    void OnUpdate() override;
    void OnGui() override;

    // [SECTION] Operations
    /// A hit from a shooter at compass bearing `degrees` from the tank.
    void OnHitFrom(float degrees);
    /// The direction on screen (x right, y down; unit length) of a shooter at compass bearing
    /// `degrees`, seen by a view looking along `viewForward` (its height is ignored).
    static eng::Vec2 ScreenDirection(float degrees, eng::Vec3 viewForward);
    /// How far from the crosshair at `centre` (screen pixels) a mark pointing along `direction`
    /// is drawn, at `scale` screen pixels per pixel of an 800 × 480 screen, so that it stays off
    /// `keep`: `inner`, or further out where it would cover `keep`.
    static float ClearRadius(eng::Vec2 centre, eng::Vec2 direction, float inner, float scale, const eng::Rect& keep);
    /// Marks showing now.
    int shownCount() const;
    /// Opacity 0..1 of the mark of slot i (0 when the slot is empty).
    float Opacity(int i) const;
    float Bearing(int i) const { return hits_[static_cast<size_t>(i)].bearing; }

private:
    struct Hit {
        float bearing = 0;  // compass degrees to the shooter
        float age = -1;     // seconds shown; negative: free slot
    };
    void DrawMark(eng::Vec2 centre, eng::Vec2 direction, float inner, float scale, float alpha);

    std::array<Hit, kMaxShown> hits_{};
};
