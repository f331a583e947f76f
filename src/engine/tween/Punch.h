// The shape of a punch: a push out along the punch direction that springs back, swinging a few
// times with a falling amplitude, and ends exactly where it started.
#pragma once

namespace eng::tween {

// Offset factor (times the punch vector) at progress t in [0, 1] of a punch lasting duration
// seconds. vibrato is swings per second (at least one swing is made); elasticity in [0, 1] is
// how far the swings go to the other side of the start (1: as far as the punch, 0: never).
// 0 at t = 0 and t = 1; the first swing reaches exactly 1.
float punchShape(float t, float duration, float vibrato, float elasticity);

// How many swings a punch makes.
int punchSwings(float duration, float vibrato);

}  // namespace eng::tween
