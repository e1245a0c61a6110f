"""The source tree as the checks read it: the folders that hold the
product's sources, and the files that are C and C++ sources and headers."""
import os

HEADER_SUFFIXES = (".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".tcc")
SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".cxx") + HEADER_SUFFIXES
NOT_PRODUCT = {"tests", "bench"}


def source_files(folder):
    """The C and C++ files below a folder, in a stable order."""
    for here, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(here, name)


def product_folders(root):
    """Every folder at the root that holds sources, but the tests, the
    benchmarks, build folders and hidden ones."""
    return [name for name in sorted(os.listdir(root))
            if os.path.isdir(os.path.join(root, name)) and name not in NOT_PRODUCT
            and not name.startswith(("build", ".")) and next(source_files(os.path.join(root, name)), None)]
