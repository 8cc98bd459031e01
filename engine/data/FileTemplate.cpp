/*
 * Makes one scene copy of the stored tree per call, leaving the tree itself unchanged.
 */
#include "engine/data/FileTemplate.h"

#include "engine/core/Log.h"
#include "engine/data/IssueList.h"
#include "engine/data/ObjectBuilder.h"

namespace engine {

FileTemplate::FileTemplate(std::string dataDir, std::string path, std::unique_ptr<ObjectNode> root)
    : dataDir_(std::move(dataDir)), path_(std::move(path)), root_(std::move(root)) {}

GameObject& FileTemplate::build(Scene& scene, Transform* parent) const {
  IssueList issues;
  // The builder keeps pointers into root_ until applyFields() has finished, so both steps happen
  // within this call.
  ObjectBuilder builder(scene, dataDir_, issues);
  GameObject& made = builder.create(*root_, parent);
  builder.applyFields();
  for (const DataIssue& i : issues.issues()) log::error(i.text());
  return made;
}

}  // namespace engine
