// Writes FILE.gz (gzip, level 9) and FILE.br (brotli, quality 11) beside each file named, for a
// host that sends a file compressed to a browser that accepts it. The same file gives the same
// bytes (gzip's header holds no time), and a copy newer than its file is left as it is.
//
//   node web/compress.mjs FILE...
import { readFileSync, statSync, writeFileSync, renameSync } from "node:fs";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const encoders = {
  gz: (bytes) => gzipSync(bytes, { level: 9 }),
  br: (bytes) => brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }),
};

const newer = (file, than) => {
  try {
    return statSync(file).mtimeMs >= statSync(than).mtimeMs;
  } catch {
    return false;
  }
};

for (const file of process.argv.slice(2)) {
  let bytes;
  for (const [suffix, encode] of Object.entries(encoders)) {
    const output = `${file}.${suffix}`;
    if (newer(output, file)) {
      continue;
    }
    bytes ??= readFileSync(file);
    // Whole or not at all: a host never finds half a file.
    writeFileSync(`${output}.partial`, encode(bytes));
    renameSync(`${output}.partial`, output);
  }
}
