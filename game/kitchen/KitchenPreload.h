// What the kitchen reads ahead when a level loads: the prefab of every entity kind the level may
// show and the sounds the kitchen plays, so that the first showing of a kind (the Crazy status,
// an ingredient not seen yet) or the first play of a sound (a longer perfect streak) inside the
// level reads and parses no file. Preloading shows and plays nothing.
#pragma once

#include "game/kitchen/EntityExtension.h"

#include <span>
#include <string>
#include <vector>

namespace Vedevuz {

class DRScene;
class Engine;
class EntityManager;

struct KitchenEntityKind {
    EntityLogicKind Kind = EntityLogicKind::Other; // the logic the kitchen shows it with (the folder)
    int TypeId = 0;                               // the "Entity" row
};

class KitchenPreload {
public:
    // The entity kinds the kitchen of the scene may show: its background, the conveyors and their
    // parts, the way path, plates, flags, buns, every ingredient of the ingredient table, the
    // effects, the Crazy status and the exhaust, each once.
    static std::vector<KitchenEntityKind> EntityKinds(const DRScene& scene);
    // The asset a show of the kind loads (the "Entity" row's name under the logic's folder, the
    // name EntityExtension::ShowEntity takes from the row); empty, with error naming the row, when the table
    // has no such row.
    static std::string EntityAsset(const KitchenEntityKind& kind, std::string& error);
    // The rows of table "Sound" that the kitchen plays during a level.
    static std::span<const int> SoundIds();

    // Asks the entity manager to read and parse the prefab of each kind and the sound manager to
    // read each sound, completing in the loader's next update; then asks the engine for the art
    // each prefab may draw (Engine::RequestArt), loaded with the next frame drawn. A kind
    // without a row is logged as an error naming it; a missing asset is logged by the managers;
    // the level goes on, and the shows and plays of what failed load it as before.
    static void Preload(EntityManager& entities, Engine& engine, const DRScene& scene);
};

} // namespace Vedevuz
