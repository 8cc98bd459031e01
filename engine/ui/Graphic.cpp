/*
 * Looks up the element's RectTransform on each call; it may be null.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return gameObject().getComponent<RectTransform>();
}

}  // namespace engine
