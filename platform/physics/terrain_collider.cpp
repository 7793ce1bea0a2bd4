/*
 * Generates the height field on demand and caches it, so the collision shape, height queries and
 * other callers share one surface until a setting changes.
 */
#include "platform/physics/terrain_collider.h"

#include "platform/core/engine.h"

namespace eng {

namespace {
bool SameSettings(const HeightFieldSettings& a, const HeightFieldSettings& b) {
    return a.size == b.size && a.resolution == b.resolution && a.seed == b.seed && a.hilliness == b.hilliness &&
           a.flatRadius == b.flatRadius;
}
}  // namespace

std::shared_ptr<const HeightField> TerrainCollider::heightField() const {
    HeightFieldSettings s = settings();
    if (field_ && SameSettings(s, builtFrom_)) return field_;
    // Dropped before validation, so unusable settings give null rather than the old surface.
    // Holders of the old pointer keep their field alive.
    field_.reset();
    if (!ValidateHeightField(s).empty()) return nullptr;
    field_ = std::make_shared<const HeightField>(HeightField::Generate(s));
    builtFrom_ = s;
    return field_;
}

float TerrainCollider::HeightAtWorld(float x, float z) const {
    auto f = heightField();
    Vec3 corner = transform().position();
    // The field works in offsets from the corner: with the corner at x 50, world x 60 is looked up
    // at 10.
    return f ? corner.y + f->HeightAt(x - corner.x, z - corner.z) : corner.y;
}

ShapeDesc TerrainCollider::Shape() const {
    ShapeDesc d;
    std::string problem = ValidateHeightField(settings());
    if (!problem.empty()) {
        log().Error("TerrainCollider on \"{}\": {}", gameObject().Path(), problem);
        return d;
    }
    d.kind = ShapeDesc::Kind::HeightField;
    d.heightField = heightField();
    return d;
}

}  // namespace eng
