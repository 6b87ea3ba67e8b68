// A running game with the conveyor pieces' prefabs, entity rows, sounds, art and materials in
// place, a fixed speed, helpers to show conveyors and way paths, to step frames with the finger,
// and counters of the events the pieces fire.
#pragma once

#include "../shell/GameContextFixture.h"
#include "../shell/TableRows.h"
#include "../ui/GameUITestSupport.h"

#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "game/base/Constant.h"
#include "game/base/events/ChildEntityShownArgs.h"
#include "game/base/events/ConveyorTickEvent.h"
#include "game/base/events/InputEndArgs.h"
#include "game/data/DRConveyor.h"
#include "game/data/DREntity.h"
#include "game/data/DRSound.h"
#include "game/kitchen/Belt.h"
#include "game/kitchen/BeltSide.h"
#include "game/kitchen/ConveyorHelper.h"
#include "game/kitchen/EntityExtension.h"
#include "game/kitchen/EntityTypeIds.h"
#include "game/kitchen/Gear.h"
#include "game/kitchen/HorizontalConveyor.h"
#include "game/kitchen/VerticalConveyor.h"
#include "game/kitchen/WayPath.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vedevuz::KitchenTesting {

// The first 24 bytes of a PNG: enough for the loader to know the picture's size.
inline std::string PngHeader(unsigned width, unsigned height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The length is passed because the literal starts with zero bytes, at which an ordinary
    // conversion would end.
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    // Highest byte first, as PNG stores sizes: 200 becomes the bytes 0, 0, 0, 200.
    for (unsigned value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xffu);
    return bytes + std::string(17, '\0');
}

// The events a piece fired, by kind, with their senders in firing order.
struct FiredEvents {
    // The pointers do not own the entities; they serve to compare senders.
    std::vector<const Entity*> Shown;
    std::vector<const Entity*> Ticks;
    std::vector<const Entity*> InputEnds;
};

// A test builds a record, shows it as a conveyor, steps frames or fixed steps, and reads the fired
// events from m_Fired. Everything the pieces look up while loading is prepared in SetUp, so a test
// only picks cells, interval, direction and clock.
class ConveyorPiecesFixture : public ShellTesting::GameContextFixture {
protected:
    // Used both as the game-wide speed and as the speed in every record made here, so the two
    // agree.
    static constexpr float kSpeed = 2.0f;
    static constexpr float kFrame = 0.02f;
    // A screen point far from any UI element (origin bottom left).
    static constexpr Vector2 kKitchenPoint{540.0f, 900.0f};

    void SetUp() override {
        GameContextFixture::SetUp();
        // Restarts the serial ids, so that ids handed out in an earlier test do not shift those of
        // this one.
        EntityExtension::ResetSerialId();
        using ShellTesting::Row;
        std::string rows;
        const std::pair<const char*, const char*> entities[] = {
            {"1", "Conveyor/HorizontalBelt"}, {"2", "Conveyor/VerticalBelt"},     {"3", "Conveyor/Gear"},
            {"4", "Conveyor/HorizontalLeft"}, {"5", "Conveyor/HorizontalRight"},  {"6", "Conveyor/VerticalTop"},
            {"7", "Conveyor/VerticalBottom"}, {"8", "Conveyor/HorizontalConveyor"}, {"9", "Conveyor/VerticalConveyor"},
            {"10", "WayPath"}};
        for (const auto& [id, asset] : entities) {
            const std::string path = asset;
            // Keeps the part after the slash: "Conveyor/Gear" has it at index 8 and gives "Gear".
            // "WayPath" has none, so find returns npos, npos + 1 wraps to 0 and the whole name is
            // kept.
            const std::string name = path.substr(path.find('/') + 1);
            rows += Row({id, name, name});
            WriteAsset(AssetUtility::GetEntityAsset(path), UITesting::ShippedAsset("Entities/" + path + ".prefab"));
        }
        CreateTable<DREntity>(rows);

        CreateTable<DRSound>(Row({"9", "conveyor show", "ConveyorShow", "0", "False", "1", "0", "100"}) +
                             Row({"10", "conveyor scroll", "ConveyorScroll", "0", "True", "1", "0", "100"}));
        // Unlike the prefabs, the sound files hold placeholder words and no audio.
        WriteAsset(AssetUtility::GetSoundAsset("ConveyorShow"), "show");
        WriteAsset(AssetUtility::GetSoundAsset("ConveyorScroll"), "scroll");

        // One conveyor decoration with pictures of the shipped sizes.
        const std::pair<const char*, Vector2> pieces[] = {
            {"T_HBg", {200, 200}}, {"T_HBelt", {100, 124}}, {"T_HLeft", {15, 142}}, {"T_HRight", {15, 142}},
            {"T_Gear", {30, 30}},  {"T_VBelt", {164, 100}}, {"T_VTop", {164, 8}},   {"T_VBottom", {164, 26}}};
        // The id comes first, then the piece names in the order of the list above, which is the
        // column order of the table. The same loop writes each picture, so name and file cannot
        // drift apart.
        std::vector<std::string> cells{"1"};
        for (const auto& [name, size] : pieces) {
            cells.push_back(name);
            WriteAsset(AssetUtility::GetConveyorAsset(name),
                       PngHeader(static_cast<unsigned>(size.x), static_cast<unsigned>(size.y)));
        }
        std::string conveyorRow;
        for (const std::string& cell : cells) conveyorRow += "\t" + cell;
        CreateTable<DRConveyor>(conveyorRow + "\n");
        // Loads decoration 1 by id, without a saved choice. The frame after it lets the sprites
        // arrive before any test shows a conveyor.
        ConveyorHelper::LoadAssets(1);
        RunFrame();

        for (bool horizontal : {true, false}) {
            auto material = std::make_shared<Material>();
            material->SetName(horizontal ? "HorizontalBelt" : "VerticalBelt");
            material->SetTextureOffset({0.25f, 0.5f}); // a shared start the copies begin from
            (horizontal ? m_HMaterial : m_VMaterial) = material;
            if (horizontal)
                ConveyorHelper::SetHBeltMaterial(material);
            else
                ConveyorHelper::SetVBeltMaterial(material);
        }

        GameStateHelper::DontUserOriginal();
        GameStateHelper::SetSpeed(kSpeed);

        // Makes one handler per list. The inner lambda refers to the vector in m_Fired itself, so
        // it still fills that vector after this call has returned.
        const auto record = [](std::vector<const Entity*>& list) {
            return [&list](const void* sender, const GameEventArgs&) { list.push_back(Entity::SenderEntity(sender)); };
        };
        // Subscribed at the end of SetUp, so the lists start empty whatever the steps above have
        // fired.
        GameEntry::Event().Subscribe(ChildEntityShownArgs::EventId(), record(m_Fired.Shown));
        GameEntry::Event().Subscribe(ConveyorTickEvent::EventId(), record(m_Fired.Ticks));
        GameEntry::Event().Subscribe(InputEndArgs::EventId(), record(m_Fired.InputEnds));
    }

    EntityManager& Entities() { return GameEntry::Entity(); }
    Input& Pointer() { return GameEntry::GetEngine().GetInput(); }
    int NewId() { return EntityExtension::GenerateSerialId(Entities()); }

    std::shared_ptr<HorizontalConveyorData> HorizontalRecord(int cells, float interval = 1.0f, bool releaseClock = true,
                                                             ConveyorDirection direction = ConveyorDirection::LeftToRight) {
        // Takes a new id on each call, so several records in one test can be shown side by side.
        return std::make_shared<HorizontalConveyorData>(NewId(), Constant::EntityData::HorizontalConveyorTypeId, direction,
                                                        kSpeed, cells, interval, true, true, releaseClock);
    }
    std::shared_ptr<VerticalConveyorData> VerticalRecord(int cells, float interval = 1.0f, bool releaseClock = true,
                                                         ConveyorDirection direction = ConveyorDirection::UpToDown) {
        return std::make_shared<VerticalConveyorData>(NewId(), Constant::EntityData::VerticalConveyorTypeId, direction,
                                                      kSpeed, cells, interval, true, true, releaseClock);
    }

    // Shows the conveyor of the record and runs frames until its pieces have loaded.
    template <class T>
    T* Show(const std::shared_ptr<BaseConveyorData>& record) {
        // T decides the call, and any type other than HorizontalConveyor takes the vertical
        // branch. The record must be of the matching kind.
        const bool shown = std::is_same_v<T, HorizontalConveyor> ? EntityExtension::ShowHorizontalConveyor(Entities(), record)
                                                                 : EntityExtension::ShowVerticalConveyor(Entities(), record);
        // An expectation, because the ASSERT macros need a function that returns void.
        EXPECT_TRUE(shown);
        // A fixed number of frames, not a wait: pieces that needed a fourth would still be loading
        // on return.
        for (int i = 0; i < 3; ++i) Frame();
        // Null when no entity has this id or when it is of another type, so check the result
        // before using it.
        return dynamic_cast<T*>(EntityExtension::GetGameEntity(Entities(), record->Id()));
    }
    HorizontalConveyor* ShowHorizontal(int cells, float interval = 1.0f, bool releaseClock = true,
                                       ConveyorDirection direction = ConveyorDirection::LeftToRight) {
        return Show<HorizontalConveyor>(HorizontalRecord(cells, interval, releaseClock, direction));
    }
    VerticalConveyor* ShowVertical(int cells, float interval = 1.0f, bool releaseClock = true,
                                   ConveyorDirection direction = ConveyorDirection::UpToDown) {
        return Show<VerticalConveyor>(VerticalRecord(cells, interval, releaseClock, direction));
    }

    // One game frame (the pointer's edges of the previous frame are cleared first).
    void Frame(float seconds = kFrame) {
        m_Context->Update(seconds, seconds);
        // Runs after the update, so a press or release made just before Frame is seen as an edge
        // by that one update and is gone by the next.
        Pointer().BeginFrame();
    }
    void Press(Vector2 at = kKitchenPoint) {
        // The pointer stays down after this helper returns, so later calls to Frame run with the
        // finger held until Release.
        Pointer().PressPointer(at);
        Frame();
    }
    void Release() {
        // The release comes before the frame, so the update in that frame sees the finger go up.
        Pointer().ReleasePointer();
        Frame();
    }
    void FixedSteps(int count, float step = kFrame) {
        // Runs the fixed update alone, without Frame's regular update or clearing of pointer
        // edges. Fifty steps of the default length cover 50 * 0.02 = 1 second.
        for (int i = 0; i < count; ++i) m_Context->FixedUpdate(step);
    }

    // Also holds what was fired during the frames that Show runs. A test interested in later
    // events has to clear the lists or note their sizes first.
    FiredEvents m_Fired;
    // The shared materials handed to ConveyorHelper, kept so that a test can look at them next to
    // the copies the pieces use.
    std::shared_ptr<Material> m_HMaterial;
    std::shared_ptr<Material> m_VMaterial;
};

} // namespace Vedevuz::KitchenTesting
