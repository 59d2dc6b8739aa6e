#pragma once
// The GPU copies of the engine's meshes, keyed by the mesh object itself. A copy is rebuilt when
// the mesh's revision changes and freed once the mesh is gone.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "app/render/gpu_mesh.h"

namespace Tolvane::App {

class MeshCache {
 public:
  explicit MeshCache(const GlApi& gl) : _gl(gl) {}

  // The GPU copy of `key` at `revision`, uploading `source` when there is none yet. `lifeline`
  // expires with the mesh, so a new mesh at a reused address is never mistaken for the old one.
  // Bad mesh data is reported once on stderr and gives nullptr (the mesh is not drawn).
  template <class MakeSource>
  const GpuMesh* Get(const void* key, const std::weak_ptr<const void>& lifeline, std::uint64_t revision,
                     const MakeSource& makeSource, const std::string& name) {
    if (const Entry* entry = Find(key, lifeline, revision)) return entry->mesh.get();
    return Upload(key, lifeline, revision, makeSource(), name);
  }

  // Frees the copies of meshes that no longer exist.
  void Sweep();
  std::size_t Size() const { return _entries.size(); }
  void Clear() { _entries.clear(); }

 private:
  struct Entry {
    std::weak_ptr<const void> lifeline;
    std::uint64_t revision = 0;
    std::unique_ptr<GpuMesh> mesh;  // null when the data was bad
  };
  const Entry* Find(const void* key, const std::weak_ptr<const void>& lifeline, std::uint64_t revision) const;
  const GpuMesh* Upload(const void* key, const std::weak_ptr<const void>& lifeline, std::uint64_t revision,
                        const MeshSource& source, const std::string& name);

  const GlApi& _gl;
  std::unordered_map<const void*, Entry> _entries;
};

}  // namespace Tolvane::App
