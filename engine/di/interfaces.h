#pragma once
// C++ cannot list a class's bases, so a class that should also be found under its interfaces
// says so itself:
//   class PlayerInput : public IBeginDragHandler, public IDragHandler {
//    public:
//     using BoundInterfaces = Engine::Interfaces<IBeginDragHandler, IDragHandler>;
//   };
// Binding a PlayerInput then binds it under each listed interface as well.
namespace Engine {

template <class... Is>
struct Interfaces {};

template <class T>
concept DeclaresInterfaces = requires { typename T::BoundInterfaces; };

}  // namespace Engine
