#include "engine/ui/UiTypes.hpp"

#include "engine/reflect/Describe.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Draggable.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/TouchText.hpp"
#include "engine/ui/WideLayout.hpp"

namespace Engine {

void RegisterUiTypes() {
    using Reflect::RegisterClass;
    using Reflect::RegisterEnum;
    RegisterEnum<CanvasScaleMode>("Engine.CanvasScaleMode");
    RegisterEnum<ImageFill>("Engine.ImageFill");
    RegisterClass<RectTransform>("Engine.RectTransform");
    RegisterClass<Canvas>("Engine.Canvas");
    RegisterClass<CanvasGroup>("Engine.CanvasGroup");
    RegisterClass<Graphic>("Engine.Graphic");
    RegisterClass<Image>("Engine.Image");
    RegisterClass<TextLabel>("Engine.TextLabel");
    RegisterClass<TouchText>("Engine.TouchText");
    RegisterClass<Button>("Engine.Button");
    RegisterClass<InputField>("Engine.InputField");
    RegisterClass<EventSystem>("Engine.EventSystem");
    RegisterClass<Draggable>("Engine.Draggable");
    RegisterClass<RectMask>("Engine.RectMask");
    RegisterClass<WideLayout>("Engine.WideLayout");
    RegisterClass<ScrollView>("Engine.ScrollView");
}

} // namespace Engine
