# The zip engine's sources, relative to this folder. Shared by the build of
# the library and by the separate sanitizer build of the fuzz target.
set(ARKBEL_ENGINE_SOURCES
  # status and records
  zip_status.cpp zip_status.h
  zip_records.cpp zip_records.h
  dos_time.cpp dos_time.h
  # file access, compression and output
  archive_file.cpp archive_file.h
  directory_window.cpp directory_window.h
  file_descriptor.h
  zlib_stream.cpp zlib_stream.h
  zip_workers.cpp zip_workers.h
  deflate_ahead.cpp deflate_ahead.h
  output_sink.cpp output_sink.h
  entry_path.cpp entry_path.h
  name_encoding.cpp name_encoding.h
  # the object model
  zip_entry.cpp zip_entry.h
  zip_entry_list.cpp zip_entry_list.h
  zip_archive.cpp zip_archive.h
)
