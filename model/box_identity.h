#pragma once
// A box type's id and name, held once per type: every copy of the type and
// every placed box of it share the same immutable texts, so a long name
// costs its length once, not once per box.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace boxvane {

class BoxIdentity {
 public:
  BoxIdentity() = default;  // empty id and name
  BoxIdentity(std::string id, std::string name);

  const std::string& id() const { return texts_ ? texts_->id : empty(); }
  const std::string& name() const { return texts_ ? texts_->name : empty(); }

  // Equal texts, whether shared or not.
  bool operator==(const BoxIdentity& other) const;

 private:
  struct Texts {
    std::string id;
    std::string name;
  };
  static const std::string& empty();

  std::shared_ptr<const Texts> texts_;
};

// Hands out one shared identity per distinct (id, name), for decoding many
// boxes of few types: the boxes of one type then share one name again.
class BoxIdentityPool {
 public:
  BoxIdentity get(std::string_view id, std::string_view name);

 private:
  std::map<std::string, std::vector<BoxIdentity>, std::less<>> byId_;
};

}  // namespace boxvane
