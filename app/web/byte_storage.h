#pragma once
// Where the browser keeps bytes between visits: a few named strings (the page's localStorage).
// An interface so that the preference store above it is tested without a browser.
#include <optional>
#include <string>

namespace Tolvane::App::Web {

class ByteStorage {
 public:
  virtual ~ByteStorage() = default;
  // nullopt when nothing is kept under the name (or the storage cannot be read at all).
  virtual std::optional<std::string> Read(const std::string& name) const = 0;
  // False when the storage refused it (full, or switched off by the person): the old value stays.
  virtual bool Write(const std::string& name, const std::string& bytes) = 0;
  virtual void Remove(const std::string& name) = 0;
};

// The page's localStorage. Every call catches what the browser throws (storage switched off,
// quota exceeded), so a page that may not keep anything still plays.
class LocalStorage final : public ByteStorage {
 public:
  std::optional<std::string> Read(const std::string& name) const override;
  bool Write(const std::string& name, const std::string& bytes) override;
  void Remove(const std::string& name) override;
};

}  // namespace Tolvane::App::Web
