/*
 * Ties the names used in scene data to the UI classes: each class gets a registered name, and its
 * fields are bound by pointers to members. Those members are private, which RectTransform, Text
 * and UiImage allow by naming the function a friend. The strings are the data format, so renaming
 * one breaks data that uses it, while a C++ member can be renamed freely. Graphic and LayoutGroup
 * are registered ahead of the classes that name them as base.
 */
#include "engine/ui/UiComponents.h"

#include "engine/data/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void registerUiComponents() {
  // Shared by Text's alignment and LayoutGroup's childAlignment, so both accept the same nine
  // names. The list's backing array lives until this function returns.
  const auto alignments = {std::pair{"UpperLeft", TextAlignment::UpperLeft},
                           std::pair{"UpperCenter", TextAlignment::UpperCenter},
                           std::pair{"UpperRight", TextAlignment::UpperRight},
                           std::pair{"MiddleLeft", TextAlignment::MiddleLeft},
                           std::pair{"MiddleCenter", TextAlignment::MiddleCenter},
                           std::pair{"MiddleRight", TextAlignment::MiddleRight},
                           std::pair{"LowerLeft", TextAlignment::LowerLeft},
                           std::pair{"LowerCenter", TextAlignment::LowerCenter},
                           std::pair{"LowerRight", TextAlignment::LowerRight}};

  registerComponent<Canvas>("Canvas")
      .enumField("scaleMode", &Canvas::scaleMode_,
                 {{"Expand", Canvas::ScaleMode::Expand},
                  {"MatchWidthOrHeight", Canvas::ScaleMode::MatchWidthOrHeight},
                  {"ConstantPixelSize", Canvas::ScaleMode::ConstantPixelSize}})
      .field("matchWidthOrHeight", &Canvas::match_)
      .field("referenceResolution", &Canvas::reference_)
      .field("sortOrder", &Canvas::sortOrder_);

  // Data writes the members directly, without the setters' applyPosition();
  // RectTransform::inject() applies them afterwards. An anchoredPosition that is never written
  // stays NaN, which marks it as unset.
  registerComponent<RectTransform>("RectTransform")
      .field("anchorMin", &RectTransform::anchorMin_)
      .field("anchorMax", &RectTransform::anchorMax_)
      .field("pivot", &RectTransform::pivot_)
      .field("anchoredPosition", &RectTransform::anchoredPosition_)
      .field("sizeDelta", &RectTransform::sizeDelta_);

  registerComponent<Graphic>("Graphic")
      .field("color", &Graphic::color_)
      .field("raycastTarget", &Graphic::raycastTarget_);

  // The registered name differs from the class name. The sprite field holds a name, and the
  // picture is looked up when resolvedSprite() is called.
  registerComponent<UiImage>("Image")
      .field("sprite", &UiImage::sprite_)
      .enumField("imageType", &UiImage::imageType_,
                 {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Tiled", ImageType::Tiled}})
      .enumField("shape", &UiImage::shape_,
                 {{"Rectangle", ImageShape::Rectangle},
                  {"RoundedRectangle", ImageShape::RoundedRectangle},
                  {"Circle", ImageShape::Circle}})
      .field("cornerRadius", &UiImage::cornerRadius_)
      .base<Graphic>();

  // color and raycastTarget come from the Graphic registration through base.
  registerComponent<Text>("Text")
      .field("text", &Text::text_)
      .field("fontSize", &Text::fontSize_)
      .enumField("alignment", &Text::alignment_, alignments)
      .field("wrap", &Text::wrap_)
      .base<Graphic>();

  // Data sets the interactable_ member itself, whereas the SetInteractable operation goes through
  // the setter.
  registerComponent<Button>("Button")
      .field("interactable", &Button::interactable_)
      .field("targetGraphic", &Button::targetGraphic_)
      .field("normalColor", &Button::normalColor_)
      .field("pressedColor", &Button::pressedColor_)
      .field("disabledColor", &Button::disabledColor_)
      .field("onClick", &Button::clickBinding_)
      .field("clickSound", &Button::clickSound_)
      .op("SetInteractable", &Button::setInteractable);

  registerComponent<PointerTrigger>("PointerTrigger")
      .field("onPress", &PointerTrigger::pressBinding_)
      .field("onDrag", &PointerTrigger::dragBinding_)
      .field("onRelease", &PointerTrigger::releaseBinding_);

  // No fields: UiSystem needs just the enabled flag and the rectangle of the RectTransform on the
  // same object.
  registerComponent<RectMask>("RectMask");

  registerComponent<LayoutGroup>("LayoutGroup")
      .field("spacing", &LayoutGroup::spacing_)
      .field("paddingLeft", &LayoutGroup::paddingLeft_)
      .field("paddingRight", &LayoutGroup::paddingRight_)
      .field("paddingTop", &LayoutGroup::paddingTop_)
      .field("paddingBottom", &LayoutGroup::paddingBottom_)
      .enumField("childAlignment", &LayoutGroup::childAlignment_, alignments)
      .field("controlChildWidth", &LayoutGroup::controlChildWidth_)
      .field("controlChildHeight", &LayoutGroup::controlChildHeight_)
      .field("reverseArrangement", &LayoutGroup::reverse_)
      .op("RebuildImmediate", &LayoutGroup::rebuildImmediate);
  // The two directions add no fields; spacing, padding and the rest are described once, on
  // LayoutGroup.
  registerComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup").base<LayoutGroup>();
  registerComponent<VerticalLayoutGroup>("VerticalLayoutGroup").base<LayoutGroup>();
}

}  // namespace engine
