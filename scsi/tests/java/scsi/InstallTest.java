package scsi;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static scsi.Json.list;
import static scsi.Json.obj;
import static scsi.SimulatedHost.ENVIRONMENT;

import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.CompletableFuture;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

class InstallTest {
    static final String LIBRARY = "C:\\Tools\\Lib\\Quillet.dll";
    static final String FOLDER = "C:\\Tools\\Lib";
    static final String INSTALL = "install";
    static final String UNINSTALL = "uninstall";

    private static void simulate(String moduleFileName, Map<String, Object> environmentKey) {
        var fixture = obj("registry", obj(ENVIRONMENT, environmentKey));
        if (moduleFileName != null) {
            fixture.put("moduleFileName", moduleFileName);
        }
        SimulatedHost.write(fixture);
    }

    private static void simulatePath(String type, String path) {
        simulate(LIBRARY, obj("values", obj("Path", obj("type", type, "data", path))));
    }

    private static int run(String action) {
        return action.equals(INSTALL) ? ScsiPassThrough.Install() : ScsiPassThrough.Uninstall();
    }

    static Stream<Arguments> installs() {
        return Stream.of(Arguments.of(LIBRARY, "C:\\Windows", "C:\\Windows;C:\\Tools\\Lib"),
            Arguments.of(LIBRARY, "C:\\Windows;", "C:\\Windows;C:\\Tools\\Lib"),
            Arguments.of(LIBRARY, "", "C:\\Tools\\Lib"),
            Arguments.of(LIBRARY, "C:\\Tools\\Lib", "C:\\Tools\\Lib;C:\\Tools\\Lib"),
            Arguments.of("C:\\Quillet.dll", "C:\\Windows", "C:\\Windows;C:\\"),
            Arguments.of("\\\\server\\share\\Quillet.dll", "C:\\Windows", "C:\\Windows;\\\\server\\share"));
    }

    @ParameterizedTest(name = "{0} into \"{1}\"")
    @MethodSource("installs")
    void installAppendsTheLibraryFolder(String module, String path, String expected) {
        simulate(module, obj("values", obj("Path", obj("type", "REG_SZ", "data", path))));
        assertEquals(0, ScsiPassThrough.Install());
        assertEquals(List.of("REG_SZ", expected), SimulatedHost.pathValue());
        assertEquals(List.of("Environment"), SimulatedHost.broadcasts());
    }

    static Stream<Arguments> uninstalls() {
        return Stream.of(Arguments.of("A;C:\\Tools\\Lib;B", "A;B"), Arguments.of("C:\\Tools\\Lib;B", "B"),
            Arguments.of("A;C:\\Tools\\Lib", "A"), Arguments.of("C:\\Tools\\Lib", ""),
            Arguments.of("A;C:\\Tools\\Lib2;C:\\Tools\\Lib", "A;C:\\Tools\\Lib2"),
            Arguments.of("A;C:\\Tools\\Lib2", "A;C:\\Tools\\Lib2"),
            Arguments.of("A;c:\\tools\\lib", "A;c:\\tools\\lib"),
            Arguments.of("X\\C:\\Tools\\Lib;B", "X\\C:\\Tools\\Lib;B"), Arguments.of("", ""));
    }

    @ParameterizedTest(name = "\"{0}\" becomes \"{1}\"")
    @MethodSource("uninstalls")
    void uninstallRemovesOnlyAnEqualEntry(String path, String expected) {
        simulatePath("REG_SZ", path);
        assertEquals(0, ScsiPassThrough.Uninstall());
        assertEquals(List.of("REG_SZ", expected), SimulatedHost.pathValue());
        assertEquals(List.of("Environment"), SimulatedHost.broadcasts());
    }

    @Test
    void installTwiceAndUninstallOnceLeavesOneCopy() {
        simulatePath("REG_SZ", "C:\\Windows");
        assertEquals(0, ScsiPassThrough.Install());
        assertEquals(0, ScsiPassThrough.Install());
        assertEquals(0, ScsiPassThrough.Uninstall());
        assertEquals(List.of("REG_SZ", "C:\\Windows;C:\\Tools\\Lib"), SimulatedHost.pathValue());
        assertEquals(List.of("Environment", "Environment", "Environment"), SimulatedHost.broadcasts());
    }

    @Test
    void expandableStringKeepsItsType() {
        simulatePath("REG_EXPAND_SZ", "%SystemRoot%\\system32");
        assertEquals(0, ScsiPassThrough.Install());
        assertEquals(List.of("REG_EXPAND_SZ", "%SystemRoot%\\system32;C:\\Tools\\Lib"), SimulatedHost.pathValue());
        assertEquals(0, ScsiPassThrough.Uninstall());
        assertEquals(List.of("REG_EXPAND_SZ", "%SystemRoot%\\system32"), SimulatedHost.pathValue());
    }

    static Stream<Arguments> failures() {
        Map<String, Object> pathKey = obj("values", obj("Path", "C:\\Windows"));
        return Stream.of(
            Arguments.of("Path is a number", LIBRARY, obj("values", obj("Path", obj("type", "REG_DWORD", "data", 7)))),
            Arguments.of(
                "Path is binary", LIBRARY, obj("values", obj("Path", obj("type", "REG_BINARY", "data", "43 3A")))),
            Arguments.of("Path is a string list", LIBRARY,
                obj("values", obj("Path", obj("type", "REG_MULTI_SZ", "data", list("C:\\Windows"))))),
            Arguments.of("no Path value", LIBRARY, obj("values", obj("Other", "x"))),
            Arguments.of("key not writable", LIBRARY, obj("readOnly", true, "values", obj("Path", "C:\\Tools\\Lib"))),
            Arguments.of("module name without backslash", "Quillet.dll", pathKey),
            Arguments.of("no module name", null, pathKey),
            Arguments.of("module name longer than 255 bytes",
                "C:\\"
                    + "d".repeat(241) + "\\Quillet.dll",
                pathKey));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("failures")
    void failureChangesNothingAndBroadcastsNothing(String title, String module, Map<String, Object> key) {
        for (String action : List.of(INSTALL, UNINSTALL)) {
            simulate(module, key);
            String before = SimulatedHost.read();
            assertEquals(ScsiPassThrough.INSTALL_FAILED, run(action), action);
            assertEquals(before, SimulatedHost.read(), action);
        }
    }

    @Test
    void installAndUninstallAtTheSameTimeBothSucceedAndLeaveAWholePath() {
        // The later write wins, as with the registry; neither call fails or mixes the other's text in.
        var outcomes = Set.of("C:\\Windows", "C:\\Windows;C:\\Tools\\Lib", "C:\\Windows;C:\\Tools\\Lib;C:\\Tools\\Lib");
        for (int round = 0; round < 100; round++) {
            simulate(LIBRARY, obj("values", obj("Path", obj("type", "REG_SZ", "data", "C:\\Windows;C:\\Tools\\Lib"))));
            var install = CompletableFuture.supplyAsync(ScsiPassThrough::Install);
            var uninstall = CompletableFuture.supplyAsync(ScsiPassThrough::Uninstall);
            assertEquals(List.of(0, 0), List.of(install.join(), uninstall.join()), "round " + round);
            String path = SimulatedHost.pathValue().get(1);
            assertTrue(outcomes.contains(path), "round " + round + ": " + path);
        }
    }

    @Test
    void missingEnvironmentKeyFails() {
        SimulatedHost.write(obj("moduleFileName", LIBRARY));
        assertEquals(ScsiPassThrough.INSTALL_FAILED, ScsiPassThrough.Install());
        assertEquals(ScsiPassThrough.INSTALL_FAILED, ScsiPassThrough.Uninstall());
    }
}
