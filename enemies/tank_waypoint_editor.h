// TankWaypointEditor: the object that holds an AI tank's waypoints as its children.
//
// Every frame it turns about its own y axis by kTurnRadiansPerSecond, and the waypoints
// below it turn with it. For level designers, `showMarkers` puts a red sphere of radius kMarkerRadius on
// every direct child on first activation.
//
// A route is often written below the tank that drives it, so that a template carries its
// tank and route together. Such a route would travel with the tank; with `detachOnStart` the
// holder moves itself to the top level of the scene on first activation, keeping its world
// pose, and the waypoints stay where they were placed. (A holder placed straight in a
// mission's enemy container would count as an enemy that can never be destroyed.)
#pragma once

#include "platform/core/behaviour.h"

class TankWaypointEditor : public eng::Behaviour {
public:
    ENG_COMPONENT(TankWaypointEditor)
    static void Describe(eng::ClassBuilder<TankWaypointEditor>& c) {
        c.Field("detachOnStart", &TankWaypointEditor::detachOnStart);
        c.Field("showMarkers", &TankWaypointEditor::showMarkers);
    }

    static constexpr float kTurnRadiansPerSecond = 0.02f;
    static constexpr float kMarkerRadius = 1;  ///< units

    bool detachOnStart = false;  ///< move to the scene's top level on first activation
    bool showMarkers = false;    ///< red spheres on the waypoints

    void OnStart() override;
    void OnUpdate() override;

private:
    void AddMarkers();
};
