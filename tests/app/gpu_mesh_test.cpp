// Mesh data is checked before the GPU sees it: bad data is an error that names the mesh and what
// is wrong with it, never a read past the end of an array.
#include "app/render/gpu_mesh.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/app/offscreen_fixture.h"

namespace Tolvane::App::Testing {
namespace {

using Engine::Vector3;

// Four corners of a square, with sound arrays and index lists beside ones that each break one
// rule, so a case swaps in a single bad part and keeps the rest sound.
struct GpuMeshChecks : OffscreenTest {
  const std::vector<Vector3> positions{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  // The braces still pick the count constructor, since 4 is no Vector3: four copies of one normal,
  // one for each position.
  const std::vector<Vector3> normals{4, Vector3{0, 0, -1}};
  const std::vector<Vector3> threeNormals{3, Vector3{0, 0, -1}};
  const std::vector<Vector3> threeDeltas{3, Vector3{0.1f, 0, 0}};
  const std::vector<std::uint32_t> quad{0, 1, 2, 2, 1, 3};
  // With four vertices the last valid index is 3, so the 4 is the nearest value out of range.
  const std::vector<std::uint32_t> pastTheEnd{0, 1, 2, 2, 1, 4};
  // These indices are all in range, so only the count is at fault: one triangle and one index left
  // over.
  const std::vector<std::uint32_t> partTriangle{0, 1, 2, 2};
};

TEST_F(GpuMeshChecks, BadDataIsAnErrorNamingTheMeshAndTheFault) {
  // The GL functions are read through runner, so Open has to come first.
  Open();
  const GlApi& gl = runner->Window().Gl();
  const std::vector<BlendShapeSource> shortShape{{threeDeltas, {}}};
  struct Case {
    const char* what;
    MeshSource source;
    std::string message;  // empty: the mesh is sound
  };
  const Case cases[] = {
      {"sound", {positions, normals, quad, {}}, ""},
      {"normals from the faces", {positions, {}, quad, {}}, ""},
      {"index past the end",
       {positions, normals, pastTheEnd, {}},
       "mesh 'Part': index 4 is past the last vertex (4 vertices)"},
      {"a part of a triangle",
       {positions, normals, partTriangle, {}},
       "mesh 'Part': index count 4 is not a multiple of 3"},
      {"too few normals", {positions, threeNormals, quad, {}}, "mesh 'Part': has 3 normals for 4 vertices"},
      {"a short blend shape",
       {positions, normals, quad, shortShape},
       "mesh 'Part': blend shape 0 has the wrong vertex count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A sound mesh has no try around it: an exception here would fail the test.
    if (c.message.empty()) {
      const GpuMesh mesh(gl, c.source, "Part");
      EXPECT_EQ(mesh.IndexCount(), c.source.indices.size());
      continue;
    }
    try {
      const GpuMesh mesh(gl, c.source, "Part");
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      // error.what() is compared with a std::string, so the text is compared, not the pointers.
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace Tolvane::App::Testing
