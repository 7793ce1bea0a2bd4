/*
 * Optionally detaches the waypoint holder and marks its waypoints on first activation, then turns
 * it a little every frame.
 */
#include "enemies/tank_waypoint_editor.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"

void TankWaypointEditor::OnStart() {
    if (detachOnStart) transform().SetParent(nullptr, true);
    if (showMarkers) AddMarkers();
}

void TankWaypointEditor::OnUpdate() {
    // Rotate takes degrees here, hence the conversion: 0.02 radians is about 1.15 degrees per
    // second, or one full turn in some 314 seconds.
    transform().Rotate(eng::kVecUp, kTurnRadiansPerSecond * time().deltaTime * eng::kRadToDeg);
}

void TankWaypointEditor::AddMarkers() {
    const int count = transform().childCount();  // markers go below the waypoints, so the count stays
    for (int i = 0; i < count; ++i) {
        eng::GameObject* marker = engine().CreateObject("WaypointMarker", &transform().GetChild(i)->gameObject());
        marker->SetActive(false);  // the renderer reads its mesh name when it becomes active
        // The scale is a diameter, twice the marker radius.
        marker->transform().SetLocalScale(eng::Vec3(2 * kMarkerRadius));
        auto* renderer = marker->AddComponent<eng::MeshRenderer>();
        renderer->meshName = "sphere";
        renderer->color = eng::Color{1, 0, 0, 1};
        renderer->unlit = true;
        marker->SetActive(true);
    }
}
