// Builders of table lines for tests: each returns one TAB-separated row (cell 0 empty) ending
// in a line break, so that rows concatenate into a table text.
#pragma once

#include <initializer_list>
#include <string>

namespace Vedevuz::ShellTesting {

inline std::string Row(std::initializer_list<std::string> cells) {
    std::string line;
    for (const std::string& cell : cells) line += "\t" + cell;
    return line + "\n";
}

// A "Scene" row with the cells the tests vary; the rest are plausible fixed values.
inline std::string SceneRow(int id, const std::string& conveyorSpeed = "2.0", int sceneTime = 60, int unLockType = 0) {
    return Row({std::to_string(id), std::to_string(unLockType), "", conveyorSpeed, std::to_string(sceneTime), "5", "0.1",
                "1.0", "5,3,2", "1", "2,4", "1,2", "1,2", "1,2", "Scene_" + std::to_string(id), "10", "scene",
                "desk", "deskMaterial", "1"});
}

inline std::string ParamRow(int id, const std::string& name, const std::string& value) {
    return Row({std::to_string(id), name, value});
}

// A "Materail" row of class Main (1).
inline std::string MaterailRow(int id, int level, int unLockType, const std::string& unlockValue) {
    return Row({std::to_string(id), "1", "Name_" + std::to_string(id), "Func", "Desc", "image", std::to_string(level),
                "10", "0", "1", std::to_string(unLockType), unlockValue});
}

// A "Target" row: reward "type,value".
inline std::string TargetRow(int id, int sceneId, const std::string& reward) {
    return Row({std::to_string(id), std::to_string(sceneId), "asset", "0,100", reward, "1", "0"});
}

} // namespace Vedevuz::ShellTesting
