// Pictures as the table compares them: {width, height, pixels} with one 0xRRGGBB number a pixel;
// a part of one, its exact scale, and where two differ in words, leaving out the rectangles a
// box covers.
export function Part(picture, width, height) {
  const part = {width, height, pixels: new Array(width * height)};
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x)
      part.pixels[y * width + x] =
          x < picture.width && y < picture.height ? picture.pixels[y * picture.width + x] : -1;
  return part;
}

// Each pixel as a square of factor x factor pixels.
export function Scaled(picture, factor) {
  if (factor === 1) return picture;
  const width = picture.width * factor, height = picture.height * factor;
  const pixels = new Array(width * height);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x)
      pixels[y * width + x] = picture.pixels[Math.floor(y / factor) * picture.width +
                                             Math.floor(x / factor)];
  return {width, height, pixels};
}

const Inside = (rects, x, y) =>
  rects.some((r) => x >= r.left && x < r.right && y >= r.top && y < r.bottom);

// Empty when the pictures are the same outside the covered rectangles.
export function Difference(shown, expected, covered = []) {
  if (shown.width !== expected.width || shown.height !== expected.height)
    return `${shown.width}x${shown.height} shown, ${expected.width}x${expected.height} expected`;
  let count = 0, first = -1;
  for (let i = 0; i < expected.pixels.length; ++i) {
    if (shown.pixels[i] === expected.pixels[i]) continue;
    if (covered.length && Inside(covered, i % expected.width, Math.floor(i / expected.width)))
      continue;
    if (first < 0) first = i;
    ++count;
  }
  if (!count) return '';
  const x = first % expected.width, y = Math.floor(first / expected.width);
  const hex = (c) => (c < 0 ? 'none' : c.toString(16).padStart(6, '0'));
  return `${count} pixels differ, the first at (${x}, ${y}): ${hex(shown.pixels[first])} shown, ` +
         `${hex(expected.pixels[first])} expected`;
}
