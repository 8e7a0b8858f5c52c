package scsi;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static scsi.Json.list;
import static scsi.Json.obj;
import static scsi.SimulatedHost.DEVICE_MAP;
import static scsi.SimulatedHost.adapter;
import static scsi.SimulatedHost.bus;
import static scsi.SimulatedHost.capabilities;
import static scsi.SimulatedHost.unit;

import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

class AdapterTest {
    static Stream<Arguments> adapterNumbers() {
        return Stream.of(Arguments.of(new int[] {}, 0), Arguments.of(new int[] {0}, 1),
            Arguments.of(new int[] {0, 2}, 1), Arguments.of(new int[] {1, 2}, 0), Arguments.of(new int[] {2, 0, 1}, 3));
    }

    @ParameterizedTest(name = "adapters {0} give count {1}")
    @MethodSource("adapterNumbers")
    void countsConsecutiveAdaptersFromZero(int[] present, int expected) {
        SimulatedHost.write(obj("adapters", Arrays.stream(present).mapToObj(n -> adapter(n)).toList()));
        assertEquals(expected, ScsiPassThrough.QuilletGetAdapterCount());
    }

    static Stream<Arguments> busZeroKeys() {
        return Stream.of(Arguments.of(List.of("Initiator Id 7"), 7),
            Arguments.of(List.of("Target Id 0", "Initiator Id 3"), 3), Arguments.of(List.of("Initiator Id   12"), 12),
            Arguments.of(List.of("Initiator Id"), -1), Arguments.of(List.of("Initiator Id x", "Initiator Id 5"), -1),
            Arguments.of(List.of("initiator id 7"), -1), Arguments.of(List.of("Target Id 1"), -1),
            Arguments.of(List.of(), -1));
    }

    @ParameterizedTest(name = "bus 0 keys {0} give initiator id {1}")
    @MethodSource("busZeroKeys")
    void readsInitiatorIdFromFirstInitiatorKeyOfBusZero(List<String> subkeys, int expected) {
        var registry = new LinkedHashMap<String, Object>();
        registry.put(DEVICE_MAP + "0", obj());
        for (String name : subkeys) {
            registry.put(DEVICE_MAP + "0\\Scsi Bus 0\\" + name, obj());
        }
        registry.put(DEVICE_MAP + "0\\Scsi Bus 1\\Initiator Id 6", obj());
        SimulatedHost.write(obj("adapters", list(adapter(0)), "registry", registry));
        assertEquals(expected, ScsiPassThrough.QuilletGetAdapterCaps(0).nInitiatorId);
    }

    private static Map<String, Object> node(String service, String description, Object... children) {
        var node = new LinkedHashMap<String, Object>();
        if (service != null) {
            node.put("service", service);
        }
        if (description != null) {
            node.put("description", description);
        }
        node.put("children", list(children));
        return node;
    }

    static Stream<Arguments> displayNames() {
        var tree =
            node("ROOTSVC", "Root", node("pci", "PCI Bus", node("tqscsi", "Nested Adapter"), node("nodesc", null)),
                node("TQSCSI", "Later Sibling"), node("other", "Other Adapter"));
        return Stream.of(Arguments.of("driver matched below the root, case ignored", "TqScsi", tree, "Nested Adapter"),
            Arguments.of("direct child of the root", "other", tree, "Other Adapter"),
            Arguments.of("no Driver value", null, tree, "Scsi Port 1"),
            Arguments.of("driver matches no node", "missing", tree, "Scsi Port 1"),
            Arguments.of("only the root matches", "rootsvc", tree, "Scsi Port 1"),
            Arguments.of("matching node without description", "nodesc", tree, "Scsi Port 1"),
            Arguments.of("no device tree", "tqscsi", null, "Scsi Port 1"));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("displayNames")
    void namesAdapterFromDeviceTreeOrPortNumber(
        String title, String driver, Map<String, Object> tree, String expected) {
        var fixture = obj("adapters", list(adapter(0), adapter(1)), "registry",
            obj(DEVICE_MAP + "1", obj("values", driver == null ? obj() : obj("Driver", driver))));
        if (tree != null) {
            fixture.put("deviceTree", tree);
        }
        SimulatedHost.write(fixture);
        assertEquals(expected, ScsiPassThrough.QuilletGetAdapterCaps(1).sDisplayName);
    }

    static Stream<Arguments> transferLimits() {
        return Stream.of(Arguments.of(17L, 1L << 20, 65536), Arguments.of(0L, 1L << 20, 1 << 20),
            Arguments.of(1L, 1L << 20, 0), Arguments.of(300L, 65536L, 65536), Arguments.of(2L, 0xFFFFFFFFL, 4096),
            Arguments.of(0L, 0xFFFFFFFFL, 0xFFFFF000));
    }

    @ParameterizedTest(name = "{0} pages, adapter maximum {1}: {2} bytes")
    @MethodSource("transferLimits")
    void limitsTransferByPagesAndAdapterMaximum(long pages, long maximum, int expected) {
        SimulatedHost.write(obj("adapters", list(obj("number", 0, "capabilities", capabilities(maximum, pages)))));
        SptAdapterCaps caps = ScsiPassThrough.QuilletGetAdapterCaps(0);
        assertEquals(expected, caps.nMaximumTransferLength);
        assertEquals("Scsi Port 0", caps.sDisplayName);
        assertEquals(-1, caps.nInitiatorId);
    }

    @Test
    void capabilitiesAreNullForMissingOrSilentAdapter() {
        SimulatedHost.write(obj("adapters", list(obj("number", 0))));
        assertNull(ScsiPassThrough.QuilletGetAdapterCaps(0));
        assertNull(ScsiPassThrough.QuilletGetAdapterCaps(1));
        assertNull(ScsiPassThrough.QuilletGetAdapterCaps(-1));
    }

    @Test
    void listsDevicesBusByBusInChainOrder() {
        SimulatedHost.write(obj("adapters",
            list(
                adapter(0, bus(unit(2, 0, 8, "TARQUIL", "JB-700 LIBRARY", "2.14"), unit(4, 1, 0x27, "ACME", "MO", "1")),
                    bus(), bus(unit(5, 0, 1, "VENDOR12", "PRODUCT-NAME-17X", "REV5"))))));
        SptDeviceInfo[] devices = ScsiPassThrough.QuilletEnumDevices(0);
        assertEquals(3, devices.length);
        assertDevice(devices[0], 0, 2, 0, 8, "TARQUIL ", "JB-700 LIBRARY  ", "2.14");
        assertDevice(devices[1], 0, 4, 1, 7, "ACME    ", "MO              ", "1   ");
        assertDevice(devices[2], 2, 5, 0, 1, "VENDOR12", "PRODUCT-NAME-17X", "REV5");
    }

    @Test
    void shortInquiryDataLeavesTheUnsentTextEmpty() {
        String inquiry = "05 80 02 02 1F 00 00 00 41 42 43 44 45 46 47 48 50 51 52 53";
        SimulatedHost.write(obj("adapters", list(adapter(0, bus(obj("targetId", 3, "lun", 0, "inquiry", inquiry))))));
        SptDeviceInfo[] devices = ScsiPassThrough.QuilletEnumDevices(0);
        assertEquals(1, devices.length);
        assertDevice(devices[0], 0, 3, 0, 5, "ABCDEFGH", "PQRS", "");
    }

    @Test
    void adapterWithoutDevicesGivesEmptyListAndMissingAdapterNull() {
        SimulatedHost.write(obj("adapters", list(adapter(0), adapter(1, bus()))));
        assertArrayEquals(new SptDeviceInfo[0], ScsiPassThrough.QuilletEnumDevices(0));
        assertArrayEquals(new SptDeviceInfo[0], ScsiPassThrough.QuilletEnumDevices(1));
        assertNull(ScsiPassThrough.QuilletEnumDevices(2));
    }

    @Test
    void chainThatLeadsBackEndsTheListing() {
        // One bus with one unit whose entry at offset 12 names itself as the next entry.
        String entry = "00 01 00 00 24 00 00 00 0C 00 00 00 08"
            + " 00".repeat(35);
        SimulatedHost.write(obj(
            "adapters", list(obj("number", 0, "inquiryDataReply", "01 00 00 00 01 07 00 00 0C 00 00 00 " + entry))));
        SptDeviceInfo[] devices = ScsiPassThrough.QuilletEnumDevices(0);
        assertEquals(1, devices.length);
        assertEquals(8, devices[0].nType);
    }

    @Test
    void rescanSucceedsOnlyForAnAdapterThatAccepts() {
        SimulatedHost.write(obj("adapters", list(adapter(0), obj("number", 1, "rescan", false))));
        assertTrue(ScsiPassThrough.QuilletRescanBus(0));
        assertFalse(ScsiPassThrough.QuilletRescanBus(1));
        assertFalse(ScsiPassThrough.QuilletRescanBus(2));
    }

    @Test
    void unreadableFixtureLooksLikeAHostWithoutAdapters() {
        SimulatedHost.write(obj("adapters", "not a list"));
        assertEquals(0, ScsiPassThrough.QuilletGetAdapterCount());
        assertNull(ScsiPassThrough.QuilletGetAdapterCaps(0));
        assertNull(ScsiPassThrough.QuilletEnumDevices(0));
        assertFalse(ScsiPassThrough.QuilletRescanBus(0));
        assertEquals(ScsiPassThrough.INSTALL_FAILED, ScsiPassThrough.Install());
    }

    private static void assertDevice(
        SptDeviceInfo device, int bus, int target, int lun, int type, String vendor, String product, String revision) {
        assertNotNull(device);
        assertEquals(List.of(bus, target, lun, type, vendor, product, revision),
            List.of(device.nBus, device.nTargetId, device.nLun, device.nType, device.sVendorId, device.sProductId,
                device.sRevisionLevel));
    }
}
