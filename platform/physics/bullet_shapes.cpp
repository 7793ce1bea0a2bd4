// Bullet shapes from shape descriptions, and the way back from Bullet objects to colliders.
#include <algorithm>
#include <cmath>
#include <vector>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "platform/core/game_object.h"
#include "platform/physics/physics_internal.h"

namespace eng::detail {

namespace {

/// int(std::floor(v)) for v within int's range, without the library call.
int FloorToInt(float v) {
    const int i = int(v);
    return float(i) > v ? i - 1 : i;
}

// Bullet reads the vertices and indices straight from the mesh's own arrays, so the mesh must stay
// alive and unchanged as long as the shape. The shape keeps only a pointer to the index array
// object, which is why that object is handed to the collider's state.
std::unique_ptr<btCollisionShape> TriangleMesh(ColliderState& state, const CollisionMesh& mesh, Vec3 scale) {
    auto arrays = std::make_unique<btTriangleIndexVertexArray>();
    btIndexedMesh part;
    part.m_numTriangles = int(mesh.indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = int(mesh.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.vertices.data());
    part.m_vertexStride = sizeof(Vec3);
    // PHY_INTEGER means 32-bit indices, matching the uint32_t list and its stride of 12 bytes per
    // triangle.
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    arrays->addIndexedMesh(part, PHY_INTEGER);
    auto shape = std::make_unique<btBvhTriangleMeshShape>(arrays.get(), true);
    shape->setLocalScaling(ToBt(scale));
    state.meshInterface = std::move(arrays);
    return shape;
}

std::unique_ptr<btCollisionShape> ConvexHull(const CollisionMesh& mesh, Vec3 scale) {
    auto hull = std::make_unique<btConvexHullShape>();
    // The false puts off the bounding box, which is then computed once for all points instead of
    // after each. The hull copies the points, so it doesn't need the mesh afterwards.
    for (const Vec3& v : mesh.vertices) hull->addPoint(ToBt(v), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setLocalScaling(ToBt(scale));
    return hull;
}

/// Bullet's height field, which first looks whether the ground under a box reaches up into it at
/// all. Most boxes it is asked about (a hull riding on its wheels, a turret) are clear of the ground,
/// and Bullet would build every triangle under them only to find each one below the box.
class TerrainShape final : public btHeightfieldTerrainShape {
public:
    using btHeightfieldTerrainShape::btHeightfieldTerrainShape;

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override {
        if (ReachesUpTo(aabbMin, aabbMax)) btHeightfieldTerrainShape::processAllTriangles(callback, aabbMin, aabbMax);
    }

    /// The ray test of RayTestTerrain in the shape's own frame; `report` gets each triangle hit
    /// (cell x, cell z, normal, fraction) and answers the fraction to beat from then on.
    /// Whether RayTest follows this shape's triangles (Terrain below makes only such shapes).
    bool PlainGrid() const {
        return m_upAxis == 1 && m_heightDataType == PHY_FLOAT && !m_flipQuadEdges && !m_useDiamondSubdivision &&
               !m_useZigzagSubdivision;
    }

    template <typename Report>
    void RayTest(const btVector3& from, const btVector3& to, btScalar hitFraction, Report&& report) const {
        // The cells: Bullet's grid walk visits those the ray's ground track passes, which all lie
        // in the track's box, and in an order the loops below keep (rows in the ray's z direction,
        // cells in its x direction).
        btVector3 begin = from / m_localScaling, end = to / m_localScaling;
        begin += m_localOrigin;
        end += m_localOrigin;
        if (begin.distance(end) < btScalar(0.0001)) return;  // Bullet's walk sees nothing on so short a ray
        const int width = m_heightStickWidth - 1, length = m_heightStickLength - 1;
        int x0 = FloorToInt(begin.getX()), x1 = FloorToInt(end.getX());
        int z0 = FloorToInt(begin.getZ()), z1 = FloorToInt(end.getZ());
        const int stepX = x1 >= x0 ? 1 : -1, stepZ = z1 >= z0 ? 1 : -1;
        auto inside = [](int i, int n) { return i >= 0 && i < n; };
        for (int z = z0;; z += stepZ) {
            if (inside(z, length))
                for (int x = x0;; x += stepX) {
                    if (inside(x, width)) {
                        btVector3 v[4];  // (x, z), (x, z + 1), (x + 1, z), (x + 1, z + 1)
                        Vertex(x, z, v[0]);
                        Vertex(x, z + 1, v[1]);
                        Vertex(x + 1, z, v[2]);
                        Vertex(x + 1, z + 1, v[3]);
                        // the cell's two triangles as Bullet hands them on, split from (x + 1, z) to (x, z + 1)
                        Triangle(v[0], v[1], v[2], from, to, x, z, hitFraction, report);
                        Triangle(v[2], v[1], v[3], from, to, x, z, hitFraction, report);
                    }
                    if (x == x1) break;
                }
            if (z == z1) break;
        }
    }

    /// Notes the highest sample of each block of kBlock x kBlock cells (its border vertices
    /// included), for ReachesUpTo. The samples must not change afterwards.
    void NoteBlockTops() {
        blockTops_.clear();
        if (m_heightDataType != PHY_FLOAT) return;
        const int last = m_heightStickWidth - 1, lastRow = m_heightStickLength - 1;
        blocksX_ = last / kBlock + 1;
        const int blocksZ = lastRow / kBlock + 1;
        blockTops_.assign(size_t(blocksX_) * size_t(blocksZ), -BT_LARGE_FLOAT);
        for (int bz = 0; bz < blocksZ; ++bz)
            for (int bx = 0; bx < blocksX_; ++bx) {
                btScalar& top = blockTops_[size_t(bz) * size_t(blocksX_) + size_t(bx)];
                for (int z = bz * kBlock; z <= std::min((bz + 1) * kBlock, lastRow); ++z)
                    for (int x = bx * kBlock; x <= std::min((bx + 1) * kBlock, last); ++x)
                        top = std::max(top, m_heightfieldDataFloat[size_t(z) * size_t(m_heightStickWidth) + size_t(x)]);
            }
    }

private:
    static constexpr int kBlock = 8;  // cells a side of a block of NoteBlockTops
    std::vector<btScalar> blockTops_;
    int blocksX_ = 0;

    /// getVertex without its virtual height look-up.
    void Vertex(int x, int z, btVector3& vertex) const {
        const btScalar height = m_heightfieldDataFloat[z * m_heightStickWidth + x];
        vertex.setValue((-m_width / btScalar(2.0)) + btScalar(x), height - m_localOrigin.getY(),
                        (-m_length / btScalar(2.0)) + btScalar(z));
        vertex *= m_localScaling;
    }

    /// Bullet's btTriangleRaycastCallback::processTriangle, step for step (no back-face filter).
    template <typename Report>
    static void Triangle(const btVector3& vert0, const btVector3& vert1, const btVector3& vert2, const btVector3& from,
                         const btVector3& to, int x, int z, btScalar& hitFraction, Report& report) {
        btVector3 v10 = vert1 - vert0;
        btVector3 v20 = vert2 - vert0;
        btVector3 triangleNormal = v10.cross(v20);
        const btScalar dist = vert0.dot(triangleNormal);
        btScalar distA = triangleNormal.dot(from);
        distA -= dist;
        btScalar distB = triangleNormal.dot(to);
        distB -= dist;
        if (distA * distB >= btScalar(0.0)) return;
        const btScalar projLength = distA - distB;
        const btScalar distance = distA / projLength;
        if (!(distance < hitFraction)) return;
        btScalar edgeTolerance = triangleNormal.length2();
        edgeTolerance *= btScalar(-0.0001);
        btVector3 point;
        point.setInterpolate3(from, to, distance);
        btVector3 v0p = vert0 - point;
        btVector3 v1p = vert1 - point;
        btVector3 cp0 = v0p.cross(v1p);
        if (!(btScalar(cp0.dot(triangleNormal)) >= edgeTolerance)) return;
        btVector3 v2p = vert2 - point;
        btVector3 cp1 = v1p.cross(v2p);
        if (!(btScalar(cp1.dot(triangleNormal)) >= edgeTolerance)) return;
        btVector3 cp2 = v2p.cross(v0p);
        if (!(btScalar(cp2.dot(triangleNormal)) >= edgeTolerance)) return;
        triangleNormal.normalize();
        hitFraction = report(x, z, distA <= btScalar(0.0) ? -triangleNormal : triangleNormal, distance);
    }

    /// False only when every vertex of the cells Bullet would visit for the box lies below the box's
    /// floor, so that Bullet would pass on none of their triangles either. The cells are taken two
    /// wider on each side than Bullet's own rounding of the box to the grid.
    bool ReachesUpTo(const btVector3& aabbMin, const btVector3& aabbMax) const {
        if (m_upAxis != 1) return true;
        const float floor = aabbMin.getY();
        const float lo[2] = {aabbMin.getX(), aabbMin.getZ()}, hi[2] = {aabbMax.getX(), aabbMax.getZ()};
        const float scale[2] = {m_localScaling.getX(), m_localScaling.getZ()};
        const float span[2] = {m_width, m_length};
        int first[2], last[2];
        for (int axis = 0; axis < 2; ++axis) {
            if (!std::isfinite(lo[axis]) || !std::isfinite(hi[axis]) || !(scale[axis] > 0)) return true;
            const float a = std::clamp(lo[axis] / scale[axis] + span[axis] / 2, 0.0f, span[axis]);
            const float b = std::clamp(hi[axis] / scale[axis] + span[axis] / 2, 0.0f, span[axis]);
            first[axis] = std::max(int(std::floor(a)) - 2, 0);
            last[axis] = std::min(int(std::ceil(b)) + 2, int(span[axis]));
        }
        // The height Bullet gives a vertex: its raw sample less the field's centre, times the up scale
        // (the samples read straight from the grid, not through Bullet's virtual look-up).
        if (m_heightDataType != PHY_FLOAT) return true;
        const btScalar centre = m_localOrigin.getY(), up = m_localScaling.getY();
        // The blocks' tops first: a box above the highest of them is above every vertex in them
        // (rounding keeps the order of heights), and most boxes are.
        if (!blockTops_.empty()) {
            btScalar top = -BT_LARGE_FLOAT;
            for (int bz = first[1] / kBlock; bz <= last[1] / kBlock; ++bz)
                for (int bx = first[0] / kBlock; bx <= last[0] / kBlock; ++bx)
                    top = std::max(top, blockTops_[size_t(bz) * size_t(blocksX_) + size_t(bx)]);
            if ((top - centre) * up < floor) return false;
        }
        for (int j = first[1]; j <= last[1]; ++j) {
            const float* row = m_heightfieldDataFloat + size_t(j) * size_t(m_heightStickWidth);
            for (int x = first[0]; x <= last[0]; ++x)
                if (!((row[x] - centre) * up < floor)) return true;
        }
        return false;
    }
};

std::unique_ptr<btCollisionShape> Terrain(const HeightField& field) {
    // Bullet centres a height field on its bounding box; the collider places it accordingly.
    const int n = field.resolution();
    auto shape = std::make_unique<TerrainShape>(n, n, field.samples().data(), field.minHeight() - 1.0f,
                                                             field.maxHeight() + 1.0f, 1, false);
    shape->setLocalScaling(btVector3(field.cellSizeX(), 1, field.cellSizeZ()));
    shape->buildAccelerator();
    shape->NoteBlockTops();
    return shape;
}

}  // namespace

void RayTestTerrain(const btCollisionObject& terrain, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& callback) {
    // rayTestSingle's path for a height field: the ray into the terrain's frame, each hit's normal
    // back out, reported as a triangle (cell x as its part, cell z as its index).
    const btTransform& pose = terrain.getWorldTransform();
    const btTransform toLocal = pose.inverse();
    const btVector3 fromLocal = toLocal * from, toLocalEnd = toLocal * to;
    const auto& shape = static_cast<const TerrainShape&>(*terrain.getCollisionShape());
    if (!shape.PlainGrid()) {
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to),
                                        const_cast<btCollisionObject*>(&terrain), &shape, pose, callback);
        return;
    }
    shape.RayTest(fromLocal, toLocalEnd, callback.m_closestHitFraction,
                  [&](int x, int z, const btVector3& normal, btScalar fraction) {
                      btCollisionWorld::LocalShapeInfo info;
                      info.m_shapePart = x;
                      info.m_triangleIndex = z;
                      btCollisionWorld::LocalRayResult result(&terrain, &info, pose.getBasis() * normal, fraction);
                      return callback.addSingleResult(result, true);
                  });
}

// Builds the shape that fits the description and puts it into the state only at the end, after the
// checks. A bad mesh is logged before false is returned; a missing height field or the kind None
// returns false without a log entry.
bool BuildShape(ColliderState& state, bool forMovingBody, Logger& log, const std::string& where) {
    const ShapeDesc& d = state.desc;
    state.meshInterface.reset();
    std::unique_ptr<btCollisionShape> shape;
    switch (d.kind) {
        case ShapeDesc::Kind::Box:
            shape = std::make_unique<btBoxShape>(ToBt(glm::max(d.halfExtents, Vec3(1e-3f))));
            break;
        case ShapeDesc::Kind::Sphere:
            shape = std::make_unique<btSphereShape>(std::max(d.radius, 1e-3f));
            break;
        case ShapeDesc::Kind::Capsule: {
            float r = std::max(d.radius, 1e-3f);
            // Bullet wants the length between the cap centres, not the full height: height 2 with
            // radius 0.5 gives 1. A height below the diameter gives 0, which leaves a sphere.
            float cylinder = std::max(d.height - 2 * r, 0.0f);
            if (d.axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (d.axis == 2) shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            else shape = std::make_unique<btCapsuleShape>(r, cylinder);
            break;
        }
        case ShapeDesc::Kind::TriangleMesh:
        case ShapeDesc::Kind::ConvexMesh:
            if (!d.mesh || d.mesh->vertices.empty()) {
                log.Error("physics: {}: the mesh has no vertices", where);
                return false;
            }
            // Bullet's triangle mesh shape is meant for static objects, so a moving body gets the
            // convex hull of the same vertices and loses any hollows.
            if (d.kind == ShapeDesc::Kind::ConvexMesh || forMovingBody) {
                shape = ConvexHull(*d.mesh, d.scale);
            } else {
                if (d.mesh->indices.size() < 3 || d.mesh->indices.size() % 3 != 0) {
                    log.Error("physics: {}: the mesh has {} indices, not whole triangles", where, d.mesh->indices.size());
                    return false;
                }
                // Bullet doesn't check indices itself, so one past the end would make it read
                // outside the vertex array.
                for (uint32_t i : d.mesh->indices)
                    if (i >= d.mesh->vertices.size()) {
                        log.Error("physics: {}: mesh index {} is past its {} vertices", where, i, d.mesh->vertices.size());
                        return false;
                    }
                shape = TriangleMesh(state, *d.mesh, d.scale);
            }
            break;
        case ShapeDesc::Kind::HeightField:
            if (!d.heightField) return false;
            shape = Terrain(*d.heightField);
            break;
        case ShapeDesc::Kind::None:
            return false;
    }
    state.shape = std::move(shape);
    return true;
}

// A standalone object carries its collider in its own user pointer, while a body has a compound
// shape whose children each carry one. Objects with another role give null.
Collider* ColliderOf(const btCollisionObject* object, int index) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kRoleStandalone) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kRoleBody) return nullptr;
    auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    const int n = compound->getNumChildShapes();
    // With a single child the index isn't needed, so even -1 finds the collider.
    if (n == 1) return static_cast<Collider*>(compound->getChildShape(0)->getUserPointer());
    if (index < 0 || index >= n) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(index)->getUserPointer());
}

// Walks from the innermost wrapper outward and takes the first shape that names a collider; only
// when none does is the index used. The wrapper must not be null.
Collider* ColliderOf(const btCollisionObjectWrapper* wrapper, int index) {
    // A compound's child or a terrain's triangle comes wrapped in the wrappers of its parents.
    for (const btCollisionObjectWrapper* w = wrapper; w; w = w->m_parent)
        if (void* p = w->getCollisionShape()->getUserPointer()) return static_cast<Collider*>(p);
    return ColliderOf(wrapper->getCollisionObject(), index);
}

// The index fills the upper 32 bits and the generation the lower: index 2, generation 5 gives
// 8589934597.
uint64_t KeyOf(const Collider& c) { return (uint64_t(c.id().index) << 32) | c.id().generation; }

bool QueryFilter::Accepts(const Collider& c) const {
    if (!((layerMask >> (uint32_t(c.layer) & 31u)) & 1u)) return false;
    if (c.isTrigger && !triggers) return false;
    if (skipBody && WorldAccess::State(c)->body == skipBody) return false;
    if (passThrough && passThrough(c)) return false;
    return true;
}

}  // namespace eng::detail
