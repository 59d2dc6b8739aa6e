/*
 * Turns SDL's preferred locales into language tags, keeping their order.
 */
#include "app/desktop/system_locales.h"

#include <SDL.h>

namespace Tolvane::App {

std::vector<std::string> SystemLocales() {
  std::vector<std::string> tags;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return tags;
  // A null language ends the array; a null country leaves the bare language, "de".
  for (const SDL_Locale* l = locales; l->language; ++l) {
    std::string tag = l->language;
    if (l->country) tag += std::string("-") + l->country;
    tags.push_back(std::move(tag));
  }
  SDL_free(locales);
  return tags;
}

}  // namespace Tolvane::App
