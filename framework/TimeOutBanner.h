#pragma once
namespace engine {
class Node;
}  // namespace engine

// "Time Out!!" blinking where the clock was: its backdrop drops 20 and grows to 1.2 to carry
// it. Any mode with a time limit ends its run with this.
void showTimeOutBanner(engine::Node& layer, engine::Node& scoreBg, bool chinese);
