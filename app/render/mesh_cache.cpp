/*
 * Keeps uploaded meshes by source address, valid only while the source's owner lives and its
 * revision matches.
 */
#include "app/render/mesh_cache.h"

#include <iostream>
#include <stdexcept>

namespace Tolvane::App {

namespace {

// Compares control blocks, which works even after the object has died.
bool SameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

const MeshCache::Entry* MeshCache::Find(const void* key, const std::weak_ptr<const void>& lifeline,
                                        std::uint64_t revision) const {
  const auto it = _entries.find(key);
  if (it == _entries.end()) return nullptr;
  const Entry& entry = it->second;
  // The owner is compared because a new object can reuse a dead one's address.
  if (entry.revision != revision || entry.lifeline.expired() || !SameOwner(entry.lifeline, lifeline))
    return nullptr;
  return &entry;
}

const GpuMesh* MeshCache::Upload(const void* key, const std::weak_ptr<const void>& lifeline,
                                 std::uint64_t revision, const MeshSource& source, const std::string& name) {
  Entry entry{lifeline, revision, nullptr};
  if (static_cast<int>(source.blendShapes.size()) > GpuMesh::MaxBlendShapes) {
    std::cerr << "tolvane: mesh '" << name << "' has " << source.blendShapes.size()
              << " blend shapes; only the first " << GpuMesh::MaxBlendShapes << " are drawn\n";
  }
  try {
    entry.mesh = std::make_unique<GpuMesh>(_gl, source, name);
  } catch (const std::invalid_argument& error) {
    std::cerr << "tolvane: " << error.what() << " (not drawn)\n";
  }
  // A rejected mesh is stored too, with a null pointer, so Find tells it from one never uploaded.
  // Assigning destroys the key's previous mesh.
  Entry& stored = _entries[key] = std::move(entry);
  return stored.mesh.get();
}

// Erasing deletes GL objects, so the context must be current.
void MeshCache::Sweep() {
  std::erase_if(_entries, [](const auto& item) { return item.second.lifeline.expired(); });
}

}  // namespace Tolvane::App
