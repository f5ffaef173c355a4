// Lumivex: opens an address in a small window of its own, centred on the screen.
// The album page loads this file; nothing in it calls the function.
function PopUpWin(address, name, width, height) {
  var w = parseInt(width, 10) || 600;
  var h = parseInt(height, 10) || 400;
  var left = Math.max(0, Math.round((screen.width - w) / 2));
  var top = Math.max(0, Math.round((screen.height - h) / 2));
  var win = window.open(address, name || '_blank',
    'width=' + w + ',height=' + h + ',left=' + left + ',top=' + top + ',resizable=yes,scrollbars=yes');
  if (win && win.focus) {
    win.focus();
  }
  return win;
}
