// The main menu's start-up: the skill-tree and shop buttons stay hidden until the first level is
// won; on the first visit after that, each gets a shine once.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Template.h"

namespace eng {
class GameObject;
}

namespace tw {

class MainMenu : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> skillTreeButton;
    eng::Ref<eng::GameObject> shopButton;
    // The shine that marks a newly available button.
    eng::Template buttonShine;

    void start() override;
};

}  // namespace tw
