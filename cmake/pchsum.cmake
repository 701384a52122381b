# Writes GCH.sum, the checksum of a precompiled header, when it differs: the compiler cache
# hashes this small file instead of reading the large header for every compile.
file(SHA256 "${GCH}" sum)
set(text "${sum}\n")
if(EXISTS "${GCH}.sum")
  file(READ "${GCH}.sum" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${GCH}.sum" "${text}")
endif()
