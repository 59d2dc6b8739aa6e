// A ball dropped onto a box: prints its height as it falls, lands and comes to rest.
#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

int main() {
  Engine::World world;
  Engine::Scene& scene = world.ActiveScene();

  // A static floor whose top is at y = 0.
  Engine::SceneObject& floor = scene.CreateObject("floor");
  floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  floor.AddComponent<Engine::BoxCollider>(Engine::Vector3{10.0f, 1.0f, 10.0f});

  Engine::SceneObject& ball = scene.CreateObject("ball");
  ball.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
  ball.AddComponent<Engine::SphereCollider>(0.5f);
  ball.AddComponent<Engine::RigidBody>();

  for (int frame = 0; frame <= 60; ++frame) {
    if (frame % 5 == 0) {
      std::printf("t=%.2f s  height=%.3f\n", frame * 0.02f, ball.GetTransform().Position().y);
    }
    world.RunFrame(0.02f);
  }
  return 0;
}
