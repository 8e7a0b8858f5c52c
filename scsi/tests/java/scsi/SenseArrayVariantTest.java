package scsi;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static scsi.Json.list;
import static scsi.Json.obj;
import static scsi.SimulatedHost.adapter;
import static scsi.SimulatedHost.bus;
import static scsi.SimulatedHost.unit;

import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Nested;
import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;

/**
 * Status records of Java programs whose SptStatus differs from ours. Each nested class runs
 * in its own test run, with that program's SptStatus ahead of quillet.jar on the class path.
 */
class SenseArrayVariantTest {
    static final byte[] TEST_UNIT_READY = new byte[6];

    @BeforeEach
    void simulateUnitThatIsNotReady() {
        SimulatedHost.write(obj("adapters",
            list(adapter(0,
                bus(unit(0, 0, 7, "A", "B", "C",
                    obj("cdb", "00", "status", 2, "sense", "70 00 02 00 00 00 00 0A 00 00 00 00 3A 00 00 00 00 00"),
                    obj("cdb", "01", "status", 0)))))));
    }

    private static SptStatus send(int opcode) {
        return ScsiPassThrough.QuilletExecuteCommand(
            0, 0, 0, 0, new byte[] {(byte) opcode, 0, 0, 0, 0, 0}, false, null, 10);
    }

    @Nested
    @Tag("sense-array-of-4")
    class ShortSenseArray {
        @Test
        void receivesOnlyItsLength() {
            SptStatus status = send(0x00);
            assertArrayEquals(new byte[] {0x70, 0, 2, 0}, status.byteSenseData);
            assertEquals(0x3A, status.byteAdditionalSenseCode);
        }
    }

    @Nested
    @Tag("no-sense-array")
    class NoSenseArray {
        @Test
        void checkConditionFailsTheCallAndGoodStatusDoesNot() {
            assertNull(send(0x00));
            assertEquals(0, send(0x01).byteScsiStatus);
        }
    }
}
