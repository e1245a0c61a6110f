"""The targets of a configured build folder as CMake made them, read from the
code model that the CMake file API writes into the build folder: each
target's kind, folder, sources, include folders and dependencies, each with
the CMake file and line that made it where the model gives one.

The top-level CMakeLists.txt writes the query; CMake reads queries when a
configure starts, so the first configure of a new build folder answers none
and read_code_model() configures the folder once more to have the answer."""
import glob
import json
import os
import subprocess

QUERY = os.path.join(".cmake", "api", "v1", "query", "codemodel-v2")
REPLY = os.path.join(".cmake", "api", "v1", "reply")
# Commands that start reading another CMake file: a frame whose parent is
# one of them, or the file itself, was written in that file, not in a
# function that it called.
FILE_COMMANDS = {"add_subdirectory", "include"}


class Source:
    def __init__(self, path, place, compiled, generated):
        self.path = path            # relative to the source root, or absolute outside it
        self.place = place          # "cmake file:line" that lists it, or None
        self.compiled = compiled    # compiled on its own (not a header, not part of a batch)
        self.generated = generated  # made in the build folder (moc, batches, objects)


class Dependency:
    def __init__(self, name, place, command):
        self.name = name
        self.place = place          # None for an edge that CMake made up to order a cycle
        self.command = command      # the command that made it, as the model names it


class Target:
    def __init__(self, name, kind, folder, build_folder):
        self.name = name
        self.kind = kind            # STATIC_LIBRARY, EXECUTABLE, INTERFACE_LIBRARY, UTILITY, ...
        self.folder = folder        # its CMakeLists.txt's folder, relative to the source root
        self.build_folder = build_folder  # absolute
        self.sources = []
        self.includes = []          # (folder relative to the root or absolute, place)
        self.dependencies = []
        self.archive = None         # absolute path of a static library's archive

    @property
    def is_library(self):
        return self.kind.endswith("_LIBRARY")

    @property
    def object_folder(self):
        return os.path.join(self.build_folder, "CMakeFiles", self.name + ".dir")


class CodeModel:
    def __init__(self, source_root, build_root, targets):
        self.source_root = source_root
        self.build_root = build_root
        self.targets = targets      # name -> Target

    def owner_of_object(self, path):
        """The target whose object folder holds an object file, or None."""
        absolute = os.path.join(self.source_root, path)
        for target in self.targets.values():
            if absolute.startswith(target.object_folder + os.sep):
                return target.name
        return None


def reply_index(build):
    indexes = sorted(glob.glob(os.path.join(build, REPLY, "index-*.json")))
    if not indexes:
        return None
    with open(indexes[-1], encoding="utf-8") as f:
        return json.load(f)


def ask(build):
    """The reply index of the build folder, configuring it again when the
    query was written after its last configure had started."""
    if not os.path.isfile(os.path.join(build, "CMakeCache.txt")):
        raise RuntimeError(f"{build} is no configured CMake build folder")
    index = reply_index(build)
    if index is None or "codemodel-v2" not in index.get("reply", {}):
        os.makedirs(os.path.dirname(os.path.join(build, QUERY)), exist_ok=True)
        open(os.path.join(build, QUERY), "a").close()
        subprocess.run(["cmake", os.path.abspath(build)], check=True, stdout=subprocess.DEVNULL)
        index = reply_index(build)
    if index is None or "codemodel-v2" not in index.get("reply", {}):
        raise RuntimeError(f"{build} has no code model: is it a configured CMake build folder?")
    return index


def read_json(build, name):
    with open(os.path.join(build, REPLY, name), encoding="utf-8") as f:
        return json.load(f)


def place_of(graph, node):
    """The CMake file and line of a backtrace's innermost frame that its own
    file writes, past the calls of helper functions: for a library made by
    vd_add_library in vd/core/CMakeLists.txt, that line, not the helper's."""
    nodes = graph["nodes"]
    while node is not None:
        frame = nodes[node]
        parent = frame.get("parent")
        above = nodes[parent] if parent is not None else None
        if "line" in frame and (above is None or "command" not in above
                                or graph["commands"][above["command"]] in FILE_COMMANDS):
            return f"{graph['files'][frame['file']]}:{frame['line']}"
        node = parent
    return None


def command_of(graph, node):
    if node is None:
        return None
    frame = graph["nodes"][node]
    return graph["commands"][frame["command"]] if "command" in frame else None


def relative(path, root):
    rel = os.path.relpath(path, root) if os.path.isabs(path) else os.path.normpath(path)
    return path if rel == ".." or rel.startswith(".." + os.sep) else rel


def read_target(build, entry, paths):
    data = read_json(build, entry["jsonFile"])
    graph = data.get("backtraceGraph", {"nodes": [], "commands": [], "files": []})
    root, build_root = paths["source"], paths["build"]
    target = Target(data["name"], data["type"], os.path.normpath(data["paths"]["source"]),
                    os.path.normpath(os.path.join(build_root, data["paths"]["build"])))
    for source in data.get("sources", []):
        path = relative(os.path.join(root, source["path"]), root)
        absolute = os.path.join(root, path)
        generated = source.get("isGenerated", False) or absolute.startswith(build_root + os.sep)
        target.sources.append(Source(path, place_of(graph, source.get("backtrace")),
                                     "compileGroupIndex" in source, generated))
    for group in data.get("compileGroups", []):
        for include in group.get("includes", []):
            folder = relative(include["path"], root)
            if all(folder != known for known, _ in target.includes):
                target.includes.append((folder, place_of(graph, include.get("backtrace"))))
    for dependency in data.get("dependencies", []):
        name = dependency["id"].split("::")[0]
        backtrace = dependency.get("backtrace")
        target.dependencies.append(Dependency(name, place_of(graph, backtrace), command_of(graph, backtrace)))
    for artifact in data.get("artifacts", []) if data["type"] == "STATIC_LIBRARY" else []:
        target.archive = os.path.join(build_root, artifact["path"])
    return target


def read_code_model(build):
    build = os.path.abspath(build)
    index = ask(build)
    model = read_json(build, index["reply"]["codemodel-v2"]["jsonFile"])
    paths = {"source": os.path.normpath(model["paths"]["source"]),
             "build": os.path.normpath(model["paths"]["build"])}
    targets = {}
    for entry in model["configurations"][0]["targets"]:
        target = read_target(build, entry, paths)
        targets[target.name] = target
    return CodeModel(paths["source"], paths["build"], targets)
