package scsi;

import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * The simulated system the library sees: the fixture file named by QUILLET_FIXTURE, which the
 * test run points into a fresh temporary folder. Tests write it, call the library, and read
 * back what the library wrote.
 */
final class SimulatedHost {
    static final String DEVICE_MAP = "HARDWARE\\DEVICEMAP\\Scsi\\Scsi Port ";
    static final String ENVIRONMENT = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";

    private static final Pattern PATH_VALUE =
        Pattern.compile("\"Path\": \\{\\s*\"type\": \"([A-Z_]+)\",\\s*\"data\": \"((?:[^\"\\\\]|\\\\.)*)\"");
    private static final Pattern BROADCASTS = Pattern.compile("\"broadcasts\": \\[([^\\]]*)\\]");

    private SimulatedHost() {}

    static Path file() {
        String name = System.getenv("QUILLET_FIXTURE");
        if (name == null) {
            throw new IllegalStateException("QUILLET_FIXTURE must name the test's fixture file");
        }
        return Path.of(name);
    }

    static void write(Map<String, Object> fixture) {
        try {
            Files.writeString(file(), Json.render(fixture), StandardCharsets.UTF_8);
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    static String read() {
        try {
            return Files.readString(file(), StandardCharsets.UTF_8);
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    /** Type and text of the environment's "Path" value as the file holds it now. */
    static List<String> pathValue() {
        Matcher match = PATH_VALUE.matcher(read());
        if (!match.find()) {
            throw new AssertionError("no Path value in " + read());
        }
        return List.of(match.group(1), match.group(2).replace("\\\"", "\"").replace("\\\\", "\\"));
    }

    /** The settings areas broadcast so far, in order. */
    static List<String> broadcasts() {
        Matcher match = BROADCASTS.matcher(read());
        var areas = new ArrayList<String>();
        if (match.find()) {
            for (String item : match.group(1).split(",")) {
                if (!item.isBlank()) {
                    areas.add(item.strip().replace("\"", ""));
                }
            }
        }
        return areas;
    }

    /** A logical unit answering with standard inquiry data and the given command rules. */
    static Map<String, Object> unit(
        int target, int lun, int type, String vendor, String product, String revision, Object... commands) {
        return Json.obj("targetId", target, "lun", lun, "inquiry",
            Json.obj("peripheralType", type, "vendor", vendor, "product", product, "revision", revision), "commands",
            Json.list(commands));
    }

    static Map<String, Object> capabilities(long maximumTransferLength, long maximumPhysicalPages) {
        return Json.obj("maximumTransferLength", maximumTransferLength, "maximumPhysicalPages", maximumPhysicalPages);
    }

    /** An adapter with capabilities of 1 MiB and 17 pages and the given buses. */
    static Map<String, Object> adapter(int number, Object... buses) {
        return Json.obj("number", number, "capabilities", capabilities(1 << 20, 17), "buses", Json.list(buses));
    }

    static Map<String, Object> bus(Object... units) {
        return Json.obj("initiatorId", 7, "logicalUnits", Json.list(units));
    }
}
