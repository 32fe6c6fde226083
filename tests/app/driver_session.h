// A test that plays the real game through the driver in-process: a fresh preferences file in a
// temporary folder of its own, a script in, the JSON lines out, none of them an error.
#pragma once

#include "app/driver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace testing_support {

class DriverSession : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "varnolet-driver-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        options.prefs = root / "prefs.json";
    }
    void TearDown() override {
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    // Every line the script printed, in `scene` from `seed`.
    std::vector<nlohmann::json> run(const std::string& script, int scene, std::uint64_t seed) {
        options.scene = scene;
        options.seed = seed;
        std::istringstream in(script);
        std::ostringstream out;
        EXPECT_EQ(varnolet::driver::run(options, in, out), 0);
        std::vector<nlohmann::json> lines;
        std::istringstream reader(out.str());
        for (std::string line; std::getline(reader, line);) {
            const nlohmann::json parsed = nlohmann::json::parse(line);
            EXPECT_FALSE(parsed.contains("error")) << parsed;
            lines.push_back(parsed);
        }
        return lines;
    }

    std::filesystem::path root;
    varnolet::driver::Options options;
};

} // namespace testing_support
