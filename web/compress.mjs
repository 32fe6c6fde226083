// Writes FILE.gz (gzip, level 9) and FILE.br (brotli, quality 11) beside each file named, for a
// host that sends a file compressed to a browser that accepts it. The same file gives the same
// bytes (gzip's header holds no time), and a copy that already holds the file is left as it is.
//
//   node web/compress.mjs FILE...
import { readFileSync, renameSync, writeFileSync } from "node:fs";
import { brotliCompressSync, brotliDecompressSync, constants, gunzipSync, gzipSync } from "node:zlib";

const encodings = {
  gz: {
    encode: (bytes) => gzipSync(bytes, { level: 9 }),
    decode: gunzipSync,
  },
  br: {
    encode: (bytes) => brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    }),
    decode: brotliDecompressSync,
  },
};

// Whether the copy there holds exactly these bytes (decoding is quick; brotli's best is not).
function holds(copy, bytes, decode) {
  try {
    return decode(readFileSync(copy)).equals(bytes);
  } catch {
    return false;
  }
}

for (const file of process.argv.slice(2)) {
  const bytes = readFileSync(file);
  for (const [suffix, { encode, decode }] of Object.entries(encodings)) {
    const copy = `${file}.${suffix}`;
    if (!holds(copy, bytes, decode)) {
      // Whole or not at all: a host never finds half a file.
      writeFileSync(`${copy}.partial`, encode(bytes));
      renameSync(`${copy}.partial`, copy);
    }
  }
}
