// The templates of the skill actors the match puts into play (the fire blast, a drop of the
// poison spray, the bounce predictor), the look and trigger of the ball's death trail, and the
// in-match skill icons. The Game screen builder hands them to the match controller.
#pragma once

#include "engine/Template.h"

namespace eng {
class GameObject;
}

namespace tw {
class PowerUpsIcons;
}

namespace tw::SkillTemplates {

// The fire blast ("FireBlast"): a weightless dynamic body with a trigger circle, the flame and
// its trail of embers, FireBlast. The massive fireball is this, three times the size.
eng::Template fireBlastTemplate();

// One drop of the poison spray ("PoisonSpray"): a small bouncing body, the drop and its bubbles,
// PoisonSpray.
eng::Template poisonSprayTemplate();

// A bounce predictor ("BouncePredictor"): a fast light circle that bounces like a ball, its
// dotted PredictionTrace and BouncePredictor.
eng::Template bouncePredictorTemplate();

// Dresses the ball's "DeathTrail" child: its trigger circle, its smoke and DeathTrail.
void dressDeathTrail(eng::GameObject& trail);

// The skill icon row in the HUD canvas root, with its icon template; returns its PowerUpsIcons.
PowerUpsIcons& buildSkillIcons(eng::GameObject& hudRoot);

}  // namespace tw::SkillTemplates
