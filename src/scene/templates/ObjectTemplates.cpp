/*
 * Hands one registry to the six group functions in turn; a new group needs its own call here.
 */
#include "scene/templates/ObjectTemplates.h"

#include "core/PrefabManager.h"

namespace vexla {

void AddObjectTemplates(PrefabManager& prefabs) {
    AddLayoutTemplates(prefabs);
    AddWidgetTemplates(prefabs);
    AddTalkAndLearnTemplates(prefabs);
    AddStickerTemplates(prefabs);
    AddQuizTemplates(prefabs);
    AddMenuTemplates(prefabs);
}

}  // namespace vexla
