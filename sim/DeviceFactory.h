#pragma once
// Simulated devices from their descriptions, as jukebox-sim's command line and the
// "sim:" port name give them:
//
//   TYPE:FIELDS
//
// TYPE picks a device type from the registry (DeviceTypes.cpp); the type reads FIELDS
// and makes the device. A device type brings its own description reader and its own
// paragraph of the --help text, so adding one is its files plus one line in the registry.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "sim/LineDevice.h"

namespace sim {

using DeviceResult = platform::Result<std::unique_ptr<LineDevice>>;

struct DeviceType {
    std::string_view name;      // the TYPE of its descriptions, e.g. "controller"
    std::string_view synopsis;  // the description's form, e.g. "controller:ID:KIND[:OPTION]..."
    // What the fields mean: lines of the --help text under the synopsis, each ending
    // with a newline, indented by four blanks (headings) or six (details).
    std::string_view help;
    // Reads what follows "TYPE:" (empty when nothing does). The error says what is wrong
    // in the type's own words, without repeating the description.
    DeviceResult (*read)(std::string_view fields);
};

// Every device type, in the order --help lists them.
std::span<const DeviceType> deviceTypes();

// The device a description names. The error is "device 'DESCRIPTION': " and what is wrong.
DeviceResult makeDevice(std::string_view description);

// The error text makeDevice gives for a description and what is wrong with it.
std::string descriptionError(std::string_view description, std::string_view problem);

// Refuses devices of one line of which two would answer the same request (the same id).
platform::Result<void> checkOneAnswerPerId(std::span<const std::unique_ptr<LineDevice>> devices);

// The DEVICE part of --help: every type's synopsis and help.
std::string deviceTypesHelp();

}  // namespace sim
