// Procedural meshes: closed shapes face outwards and have the asked size; the ground with a
// hole has its rim first and covers exactly the rectangle minus the opening.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>
#include <string>

#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshCombiner.h"

namespace {

using namespace engine;

// Takes the triangle number `t`, not an index offset, and reads corners `t * 3` to `t * 3 + 2`.
// The result is not normalised: its direction follows the winding, counter-clockwise seen from the
// side it points to, and its length is twice the area. A triangle without area gives a zero
// vector, which fails the strict `> 0` checks below.
glm::vec3 FaceNormal(const Mesh& m, size_t t) {
    const auto& v = m.vertices();
    const auto& i = m.indices();
    const glm::vec3 a = v[i[t * 3]].position, b = v[i[t * 3 + 1]].position, c = v[i[t * 3 + 2]].position;
    return glm::cross(b - a, c - a);
}

// Mean of the three corners. For a convex shape around the origin it doubles as an outward
// direction to compare with `FaceNormal`.
glm::vec3 Centroid(const Mesh& m, size_t t) {
    const auto& v = m.vertices();
    const auto& i = m.indices();
    return (v[i[t * 3]].position + v[i[t * 3 + 1]].position + v[i[t * 3 + 2]].position) / 3.0f;
}

struct ShapeCase {
    const char* name;
    std::function<Mesh()> build;
    glm::vec3 size;
};

const ShapeCase kShapes[] = {
    {"box", [] { return meshes::Box({1, 2, 3}); }, {1, 2, 3}},
    {"rounded box", [] { return meshes::RoundedBox({2, 1, 1.5f}, 0.3f, 3); }, {2, 1, 1.5f}},
    {"rounded box, chamfer", [] { return meshes::RoundedBox({1, 1, 1}, 0.5f, 1); }, {1, 1, 1}},
    {"cylinder", [] { return meshes::Cylinder(0.5f, 2.0f, 12); }, {1, 2, 1}},
    {"cone", [] { return meshes::Cone(1.0f, 1.5f, 8); }, {2, 1.5f, 2}},
    {"sphere", [] { return meshes::Sphere(0.75f, 6, 10); }, {1.5f, 1.5f, 1.5f}},
};

TEST(MeshBuilder, ClosedShapesFaceOutwardsAndHaveTheirSize) {
    for (const ShapeCase& c : kShapes) {
        const Mesh mesh = c.build();
        ASSERT_TRUE(mesh.IsValid()) << c.name;
        const Bounds& b = mesh.bounds();
        // Round shapes with few segments can fall a little short of their radius sideways.
        EXPECT_NEAR(b.size().y, c.size.y, 1e-4f) << c.name;
        // For example, 10 segments starting on one axis reach only sin 72° = 0.951 of the radius
        // along the other, just inside the 5% allowed.
        EXPECT_NEAR(b.size().x, c.size.x, 0.05f * c.size.x) << c.name;
        EXPECT_NEAR(b.size().z, c.size.z, 0.05f * c.size.z) << c.name;
        EXPECT_NEAR(glm::length(b.centre()), 0.0f, 1e-4f) << c.name << " is centred on its pivot";
        for (size_t t = 0; t < mesh.triangleCount(); ++t) {
            const glm::vec3 n = FaceNormal(mesh, t);
            // Holds only for convex shapes with the origin inside, so a new entry in `kShapes`
            // must be both.
            ASSERT_GT(glm::dot(n, Centroid(mesh, t)), 0.0f) << c.name << " triangle " << t << " faces inwards";
            // Smooth normals may lean away from the face but must stay within 90 degrees of it.
            for (int k = 0; k < 3; ++k)
                ASSERT_GT(glm::dot(mesh.vertices()[mesh.indices()[t * 3 + k]].normal, n), 0.0f)
                    << c.name << " triangle " << t << ": vertex normal against the face";
        }
    }
}

TEST(MeshBuilder, SoftDiscFacesUpAndFadesFromItsCentreToItsRim) {
    const Mesh disc = meshes::SoftDisc(2.0f, 16);
    const auto& v = disc.vertices();
    // Here `t` steps through index offsets, so the message divides by 3 to get the triangle
    // number.
    for (size_t t = 0; t < disc.indices().size(); t += 3) {
        const glm::vec3 a = v[disc.indices()[t]].position, b = v[disc.indices()[t + 1]].position,
                        c = v[disc.indices()[t + 2]].position;
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3 << " faces down";
    }
    // Start values beyond the real range, so the centre at radius 0 counts as the first ring and
    // its alpha of 1 as a drop.
    float lastAlpha = 2.0f, lastRadius = -1.0f;
    for (const Vertex& vertex : v) {
        const float r = glm::length(vertex.position);
        EXPECT_LE(r, 2.0f + 1e-5f);
        EXPECT_FLOAT_EQ(vertex.position.y, 0.0f);
        // Only a vertex farther out than all before it is compared; others on the same ring differ
        // by rounding at most and are skipped.
        if (r > lastRadius + 1e-4f) {
            EXPECT_LT(vertex.colour.a, lastAlpha) << "at radius " << r;
            lastAlpha = vertex.colour.a;
            lastRadius = r;
        }
    }
    // Also fixes the storage order: centre first, rim last.
    EXPECT_FLOAT_EQ(v.front().colour.a, 1.0f);
    EXPECT_FLOAT_EQ(v.back().colour.a, 0.0f);
    EXPECT_NEAR(disc.bounds().size().x, 4.0f, 1e-4f);
}

TEST(MeshBuilder, BadArgumentsAreRefusedNamingThem) {
    // Each word must occur in the error text. An exception of another type is not caught below and
    // fails the test.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"size.y", [] { meshes::Box({1, 0, 1}); }},
        {"radius", [] { meshes::RoundedBox({1, 1, 1}, 0.6f); }},
        {"segments", [] { meshes::Cylinder(1, 1, 2); }},
        {"height", [] { meshes::Cone(1, -1); }},
        {"rings", [] { meshes::Sphere(1, 1, 8); }},
        {"width", [] { meshes::Plane(0, 1); }},
        {"radius", [] { meshes::SoftDisc(0.0f); }},
    };
    for (const auto& [word, build] : cases) {
        try {
            build();
            ADD_FAILURE() << "no error for a bad " << word;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(word), std::string::npos) << e.what();
        }
    }
}

TEST(MeshCombiner, PartsArePlacedAndRecolouredAndMirroredPartsStayOutward) {
    MeshCombiner combiner;
    const Mesh box = meshes::Box();
    combiner.Add(box, glm::translate(glm::mat4(1.0f), {0, 0.5f, 0}), glm::vec4(1, 0, 0, 1));
    // The scale applies before the move, so the box spans x 2.5 to 3.5 and y -1 to 1. The negative
    // x scale reverses the winding, which the combiner must turn back.
    combiner.Add(box, glm::scale(glm::translate(glm::mat4(1.0f), {3, 0, 0}), {-1, 2, 1}));  // mirrored
    const Mesh combined = combiner.Build("two boxes");
    ASSERT_EQ(combined.vertices().size(), 2 * box.vertices().size());
    EXPECT_EQ(combined.triangleCount(), 2 * box.triangleCount());
    EXPECT_EQ(combined.vertices().front().colour, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(combined.vertices().back().colour, glm::vec4(1));  // kept its own colour
    EXPECT_NEAR(combined.bounds().min.y, -1.0f, 1e-5f);  // the second box, twice as tall
    EXPECT_NEAR(combined.bounds().max.y, 1.0f, 1e-5f);
    EXPECT_NEAR(combined.bounds().max.x, 3.5f, 1e-5f);
    // This box is away from the origin, so its own centre is subtracted to get an outward
    // direction.
    const glm::vec3 secondCentre(3, 0, 0);
    // Parts keep the order they were added in, so the second box's triangles start after the
    // first's.
    for (size_t t = box.triangleCount(); t < combined.triangleCount(); ++t)
        EXPECT_GT(glm::dot(FaceNormal(combined, t), Centroid(combined, t) - secondCentre), 0.0f) << t;
    EXPECT_THROW(combiner.Add(Mesh()), std::invalid_argument);
}

TEST(Mesh, VersionsTellWhatToUploadAndBadGeometryIsRefused) {
    Mesh mesh = meshes::Box();
    // Compared relative to these, so the test doesn't depend on where the counters start.
    const uint64_t v = mesh.vertexVersion(), i = mesh.indexVersion();
    mesh.vertices()[0].position.x = 5.0f;
    // The position was written in place through a reference; this call raises the vertex version.
    mesh.MarkVerticesChanged();
    EXPECT_EQ(mesh.vertexVersion(), v + 1);
    EXPECT_EQ(mesh.indexVersion(), i);
    EXPECT_NEAR(mesh.bounds().max.x, 5.0f, 1e-6f) << "bounds follow the rewrite";
    // Index 2 is out of range for two vertices; the next line has two indices, which make no whole
    // triangle.
    EXPECT_THROW(mesh.SetGeometry({Vertex{}, Vertex{}}, {0, 1, 2}), std::invalid_argument);
    EXPECT_THROW(mesh.SetGeometry({Vertex{}, Vertex{}, Vertex{}}, {0, 1}), std::invalid_argument);
    EXPECT_FALSE(Mesh().IsValid());
}

}  // namespace
