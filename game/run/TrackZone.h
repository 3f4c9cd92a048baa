// What the zones along the track share: the run controller found by its object's name, the
// notification line, the signal lamps, and switching a zone's own box collider off once used.
#pragma once

#include <string_view>

namespace engine {
class Component;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GameManager;

namespace track_zone {

// The run controller on the object named "GamePlayManager", or null.
GameManager* FindRunController();

// Writes `text` into the notification line; false (reported once) when it is unset.
bool Notify(const engine::Component& zone, engine::Text* line, std::string_view field,
            std::string_view text);

// Switches off the zone's own box collider, so it fires once per run.
void Disarm(engine::Component& zone);

// A signal post's lamps: child 0 is the green lamp, child 1 the red one. Returns false
// (reported once) when the post is unset or lacks the lamp.
bool SetLamp(const engine::Component& zone, engine::GameObject* signal, std::string_view field,
             int lamp, bool lit);

// Red: the red lamps on, then the green ones off, on both posts. Green: the other way round.
bool SetSignalsRed(const engine::Component& zone, engine::GameObject* first,
                   engine::GameObject* second);
bool SetSignalsGreen(const engine::Component& zone, engine::GameObject* first,
                     engine::GameObject* second);

}  // namespace track_zone
}  // namespace game
