#pragma once
// How a scene replacement looks: the new scene slides in over the old one from one side, or
// the old one fades to black and the new one fades in.

namespace engine {

struct Transition {
    enum class Kind { None, MoveInFromLeft, MoveInFromRight, MoveInFromTop, MoveInFromBottom, Fade };
    Kind kind = Kind::None;
    float seconds = 0;

    static Transition none() { return {}; }
    static Transition moveInFromLeft(float s) { return {Kind::MoveInFromLeft, s}; }
    static Transition moveInFromRight(float s) { return {Kind::MoveInFromRight, s}; }
    static Transition moveInFromTop(float s) { return {Kind::MoveInFromTop, s}; }
    static Transition moveInFromBottom(float s) { return {Kind::MoveInFromBottom, s}; }
    static Transition fade(float s) { return {Kind::Fade, s}; }
};

}  // namespace engine
