// The Game screen's end-of-match pieces, on a canvas of their own above the match: the win panel
// with its rewards counters, essence badges and buttons, the lose panel with the two continue
// offers and the coin count, and the countdown number. Built hidden; the match shows them.
#pragma once

namespace tw {
class GameManage;
}

namespace tw::scenes {

// Builds the panels and hands them to the controller (its panels, labels, buttons, countdown).
void buildMatchEndPanels(GameManage& gm);

}  // namespace tw::scenes
