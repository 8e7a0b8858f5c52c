package scsi;

import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.stream.Collectors;

/** Builds the JSON text of fixture files: objects from name-value pairs, lists, texts, numbers. */
final class Json {
    private Json() {}

    static Map<String, Object> obj(Object... namesAndValues) {
        var object = new LinkedHashMap<String, Object>();
        for (int i = 0; i < namesAndValues.length; i += 2) {
            object.put((String) namesAndValues[i], namesAndValues[i + 1]);
        }
        return object;
    }

    static List<Object> list(Object... items) {
        return Arrays.asList(items);
    }

    static String render(Object value) {
        if (value instanceof Map<?, ?> map) {
            return map.entrySet()
                .stream()
                .map(e -> quote((String) e.getKey()) + ": " + render(e.getValue()))
                .collect(Collectors.joining(", ", "{", "}"));
        }
        if (value instanceof List<?> items) {
            return items.stream().map(Json::render).collect(Collectors.joining(", ", "[", "]"));
        }
        if (value instanceof String text) {
            return quote(text);
        }
        return String.valueOf(value);
    }

    private static String quote(String text) {
        return '"' + text.replace("\\", "\\\\").replace("\"", "\\\"") + '"';
    }
}
