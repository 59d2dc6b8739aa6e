#pragma once
// Where a text sits inside its rectangle.
namespace Engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

}  // namespace Engine
