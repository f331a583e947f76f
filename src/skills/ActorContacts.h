// What the skill actors share: finding the block behind a collider they touched.
#pragma once

namespace eng {
class GameObject;
}

namespace tw {

class Hex;

// The living block whose collider is on g (labelled "Hex"), or null.
Hex* touchedBlock(eng::GameObject& g);

}  // namespace tw
